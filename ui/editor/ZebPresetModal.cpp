#include "ui/editor/ZebPresetModal.h"

namespace juce
{
ZebPresetModal::ZebPresetModal(ZebModalViewer::ModalSettings formRequest) : request(std::move(formRequest))
{
    setWantsKeyboardFocus(true);
}

std::shared_ptr<ZebPresetModal> ZebPresetModal::create(std::shared_ptr<ZebPresetController>, const String&,
                                                       const ZebModalViewer::ModalSettings& request, int)
{
    // The constructor is protected for the forms to come; this bare form is the only one so far.
    struct BareForm : ZebPresetModal
    {
        explicit BareForm(const ZebModalViewer::ModalSettings& formRequest) : ZebPresetModal(formRequest) {}
    };
    return std::make_shared<BareForm>(request);
}
} // namespace juce
