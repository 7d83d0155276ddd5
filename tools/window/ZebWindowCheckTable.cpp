/*
 * Joins the separate check tables into one list, in the order named here. It is built on the first
 * call and never changed afterwards, so references to its entries stay valid.
 */
#include "tools/window/ZebWindowChecks.h"

const std::vector<ZebWindowCheck>& windowChecks()
{
    static const std::vector<ZebWindowCheck> checks = [] {
        std::vector<ZebWindowCheck> all;
        for (const auto* table : {&editorWindowChecks(), &focusWindowChecks(), &menuWindowChecks(),
                                  &midiLearnWindowChecks(), &menuActionWindowChecks(), &sketchWindowChecks(),
                                  &scopeWindowChecks(), &presetWindowChecks(), &idleWindowChecks()})
            all.insert(all.end(), table->begin(), table->end());
        return all;
    }();
    return checks;
}
