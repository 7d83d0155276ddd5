#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/settings/ZebSettingsText.h"

namespace juce
{
void ZebAudioProcessorEditor::pasteSettingsURL(const String& text)
{
    juce::pasteSettingsURL(processor, text);
}

ZebDiagnosticsSources ZebAudioProcessorEditor::diagnosticsSources() const
{
    const ZebAudioParamsForUI* status = processingStatus.has_value() ? &*processingStatus : nullptr;
    return runningInstanceSources(processor, status, hostScaleFactor.load(), preferences.prefs);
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
