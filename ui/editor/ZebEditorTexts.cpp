/*
 * Passes the editor's settings text and diagnostics requests to free functions, adding what the
 * window knows.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebSettingsText.h"

namespace juce
{
void ZebAudioProcessorEditor::pasteSettingsURL(const String& text)
{
    // Qualified because the member of the same name hides the free function.
    juce::pasteSettingsURL(processor, text);
}

ZebDiagnosticsSources ZebAudioProcessorEditor::diagnosticsSources() const
{
    // Points into the member, so it holds only until processingStatus changes; null before the
    // first status arrives.
    const ZebAudioParamsForUI* status = processingStatus.has_value() ? &*processingStatus : nullptr;
    ZebDiagnosticsSources sources = runningInstanceSources(processor, status, hostScaleFactor.load(),
                                                           preferences.prefs);
    sources.renderMode = renderMode.load();
    return sources;
}

ZebDiagnosticsInfo ZebAudioProcessorEditor::diagnosticsInfo(bool brief) const
{
    return juce::diagnosticsInfo(diagnosticsSources(), brief);
}

void ZebAudioProcessorEditor::copyDiagnosticsToClipboard() const
{
    juce::copyDiagnosticsToClipboard(diagnosticsSources(), audioLoad, windowLoad);
}
} // namespace juce
