#include "ui/foundation/ZebScaffoldNodes.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{
namespace
{
Component& editorOf(Component& component)
{
    if (auto* editor = component.findParentComponentOfClass<AudioProcessorEditor>())
        return *editor;
    return *component.getTopLevelComponent();
}

int focusRelationOf(const Component& component)
{
    if (component.hasKeyboardFocus(false))
        return 1;
    return component.hasKeyboardFocus(true) ? 2 : 0;
}
} // namespace

void collectScaffoldNodes(std::vector<ZebSkiaComponent::Scaffold::Node>& nodes, Component& component,
                          std::optional<Rectangle<float>> clip)
{
    const Rectangle<float> area = clip.value_or(component.getLocalBounds().toFloat());
    for (Component* child : component.getChildren())
    {
        if (!child->isVisible())
            continue;
        const Rectangle<float> visible =
            child->getLocalArea(&component, area).getIntersection(child->getLocalBounds().toFloat());
        if (visible.isEmpty())
            continue;
        if (auto* drawn = dynamic_cast<ZebSkiaComponent*>(child))
            nodes.push_back(makeScaffoldNode(*drawn, visible));
        else
            collectScaffoldNodes(nodes, *child, visible);
    }
}

ZebSkiaComponent::Scaffold::Node makeScaffoldNode(ZebSkiaComponent& component, Rectangle<float> clip)
{
    ZebSkiaComponent::Scaffold::Node node;
    node.scaffold = component.scaffold;
    node.opacity = component.getAlpha();
    node.visible = component.isVisible();
    node.focusRelation = focusRelationOf(component);
    node.bounds = component.getBounds();
    node.position = editorOf(component).getLocalPoint(&component, Point<float>());
    node.clip = clip;
    collectScaffoldNodes(node.children, component, clip);
    return node;
}
} // namespace juce
