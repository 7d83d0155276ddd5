/*
 * Draws a panel's background and then its labels from lists built out of the drawing description.
 * Changes travel through the data mover: a setter edits the staging value and publishes it, and
 * the next paint takes it, compares it with what the lists were built for and rebuilds what
 * differs.
 */
#include "ui/foundation/ZebLayoutComponent.h"

#include "ui/foundation/ZebWeakCache.h"

#include <string>
#include <string_view>

namespace juce
{
namespace
{
std::string styleName(int theme)
{
    return theme == 1 ? "dark" : "default";
}
} // namespace

ZebLayoutComponent::ZebLayoutComponent(int language, int theme, bool isAdvanced)
    : advanced(isAdvanced), drawingData(sharedFromWeakCache<ZevDrawingData>())
{
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    dataMover.publish();
    current = Data{language, theme, {}};
    // The staged value equals current, so the first paint builds the lists because they are empty,
    // not because a value changed.
    dataMover.staging = current;
    dataMover.publish();
}

void ZebLayoutComponent::setHiddenParameters(std::set<int> hidden)
{
    // Only the set is replaced; the staged language and theme go out again as they stand.
    dataMover.staging.hidden = std::move(hidden);
    dataMover.publish();
    repaint();
}

void ZebLayoutComponent::paintSkia(gfx::Canvas* canvas)
{
    // The constructor published, so there is always a value to take.
    const Data data = *dataMover.take();
    const bool sameLook = data.theme == current.theme && data.hidden == current.hidden;
    const std::string style = styleName(data.theme);
    const ZevDrawingJSON::Document document = drawingData->getDocument(data.language);
    static const nlohmann::json noDocument;
    const nlohmann::json& root = document != nullptr ? *document : noDocument;

    // A change of language alone rebuilds the labels but not the background. A list that came out
    // empty is built again on the next paint.
    if (!sameLook || data.language != current.language || labels.elements.empty())
    {
        const std::string_view labelKey = advanced ? "clump-labels-adv" : "clump-labels";
        labels = ZevDrawingData::makeDrawingList(ZevDrawingData::findInLanguage(root, {labelKey}, data.language), style,
                                                 data.hidden);
    }
    if (!sameLook || background.elements.empty())
        background = ZevDrawingData::makeDrawingList(ZevDrawingData::find(root, {advanced ? "bg-adv" : "bg"}), style,
                                                     data.hidden);

    background.draw(canvas);
    labels.draw(canvas);
    // Comes last, because the comparisons above need the values of the previous paint.
    current = data;
}
} // namespace juce
