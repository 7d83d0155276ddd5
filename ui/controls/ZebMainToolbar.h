#pragma once

#include "dsp/KRNChecked.h"
#include "ui/controls/ZebAsyncFunction.h"
#include "ui/controls/ZebToolbar.h"

namespace juce
{
// The toolbar under the main panel: undo and redo, the preset steppers, the preset name (italic
// while the preset is modified) and the A and B buttons with the indicator between them.
// Message thread.
class ZebMainToolbar : public ZebToolbar
{
public:
    // bActive: B is the active A/B slot.
    explicit ZebMainToolbar(bool bActive);
    // Stops a pending delayed refresh before the items go.
    ~ZebMainToolbar() override;

    // Ignored when the name is known and equal.
    void setPresetName(const String& name, bool flash);
    // Ignored when known and equal. Becoming modified after a name was shown turns the name
    // italic after 300 ms; everything else shows at once, once a name is known.
    void setModified(bool modified);
    void setUndoRedoAvailable(bool undo, bool redo);
    void showABState(bool bActive);
    // Shows the name in the regular or, when modified, the italic face. Both must be known
    // (std::runtime_error "KRNChecked: value not valid" otherwise).
    void refreshPresetName(bool flash);

    void lookAndFeelChanged() override;

private:
    KRNChecked<String> presetName;
    KRNChecked<bool> modified;
    String shownName;
    bool shownModified = false;
    bool shown = false;
    ZebHelpers::AsyncFunction delayedRefresh;
};
} // namespace juce
