#pragma once

// A preset form as the modal state needs it: the signals through which a form closes itself or
// asks for another form. The forms themselves (create, update, edit, delete, replace) come with
// the preset browser; until then create makes a bare form for the request.

#include "plugin/ZebPresetController.h"
#include "signals/ZebSignals.h"
#include "ui/editor/ZebModalViewer.h"
#include "ui/foundation/ZebComponent.h"

#include <memory>

namespace juce
{
class ZebPresetModal : public ZebMetaComponent, public ZebSignals::Trackable
{
public:
    // The form for the request's preset action, given the preset store, the settings text of the
    // current values and the window's width.
    static std::shared_ptr<ZebPresetModal> create(std::shared_ptr<ZebPresetController> store,
                                                  const String& settingsText,
                                                  const ZebModalViewer::ModalSettings& request, int windowWidth);

    // The number of modal levels to close: 1 after a create, update, edit or delete, 2 after a
    // replace (the replace form and the create form below it).
    ZebSignals::Signal<void(unsigned)> closeRequested;
    // Another form to show above this one (the replace form for a name that exists).
    ZebSignals::Signal<void(ZebModalViewer::ModalSettings)> formRequested;

    const ZebModalViewer::ModalSettings request;

protected:
    explicit ZebPresetModal(ZebModalViewer::ModalSettings formRequest);
};
} // namespace juce
