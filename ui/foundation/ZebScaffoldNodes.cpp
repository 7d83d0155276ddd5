/*
 * Builds the composition tree by walking a component's children, turning visible drawn components
 * into nodes and passing through the others. Two functions call each other for this: collectNodes
 * narrows the visible area child by child and fills a list, and makeNode records one drawn
 * component and has collectNodes fill its children. The editor that positions refer to is found at
 * the entry and handed down. The remaining functions compare finished trees or search them for a
 * scaffold in a given state.
 */
#include "ui/foundation/ZebScaffoldNodes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <functional>

namespace juce
{
namespace
{
// The search starts at the parent, so a component that is itself an editor is not found here;
// editorBelow covers that case.
Component& editorOf(Component& component)
{
    if (auto* editor = component.findParentComponentOfClass<AudioProcessorEditor>())
        return *editor;
    return *component.getTopLevelComponent();
}

// The editor of the components below this one: itself when it is one.
Component& editorBelow(Component& component)
{
    if (auto* editor = dynamic_cast<AudioProcessorEditor*>(&component))
        return *editor;
    return editorOf(component);
}

int focusRelationOf(const Component& component)
{
    if (component.hasKeyboardFocus(false))
        return 1;
    return component.hasKeyboardFocus(true) ? 2 : 0;
}

ZebSkiaComponent::Scaffold::Node makeNode(ZebSkiaComponent& component, Rectangle<float> clip, Component& editor);

// The walk below a component whose nodes take their positions in the editor's coordinates: the
// editor is looked up once for the walk, not once a node.
void collectNodes(std::vector<ZebSkiaComponent::Scaffold::Node>& nodes, Component& component, Rectangle<float> area,
                  Component& editor)
{
    for (Component* child : component.getChildren())
    {
        if (!child->isVisible())
            continue;
        // With an area of 100 x 50 at (0, 0) and a 40 x 20 child at (80, 10), the area starts at
        // (-80, -10) in the child's coordinates and the visible part is the child's left 20 x 20.
        const Rectangle<float> visible =
            child->getLocalArea(&component, area).getIntersection(child->getLocalBounds().toFloat());
        if (visible.isEmpty())
            continue;
        if (auto* drawn = dynamic_cast<ZebSkiaComponent*>(child))
            nodes.push_back(makeNode(*drawn, visible, editor));
        else
            collectNodes(nodes, *child, visible,
                         dynamic_cast<AudioProcessorEditor*>(child) != nullptr ? *child : editor);
    }
}

// Checks neither visibility nor an empty clip for its own component; collectNodes has done so
// before its call, other callers must.
ZebSkiaComponent::Scaffold::Node makeNode(ZebSkiaComponent& component, Rectangle<float> clip, Component& editor)
{
    ZebSkiaComponent::Scaffold::Node node;
    node.scaffold = component.scaffold;
    node.opacity = component.getAlpha();
    node.visible = component.isVisible();
    node.focusRelation = focusRelationOf(component);
    node.bounds = component.getBounds();
    // bounds is relative to the parent, so the origin is converted to the editor's coordinates
    // separately.
    node.position = editor.getLocalPoint(&component, Point<float>());
    node.clip = clip;
    collectNodes(node.children, component, clip, editor);
    return node;
}

bool anyScaffold(const std::vector<ZebSkiaComponent::Scaffold::Node>& nodes,
                 const std::function<bool(const ZebSkiaComponent::Scaffold&)>& holds)
{
    // Depth first, ending at the first match; an empty list gives false.
    return std::any_of(nodes.begin(), nodes.end(), [&](const ZebSkiaComponent::Scaffold::Node& node) {
        return holds(*node.scaffold) || anyScaffold(node.children, holds);
    });
}
} // namespace

void collectScaffoldNodes(std::vector<ZebSkiaComponent::Scaffold::Node>& nodes, Component& component,
                          std::optional<Rectangle<float>> clip)
{
    collectNodes(nodes, component, clip.value_or(component.getLocalBounds().toFloat()), editorBelow(component));
}

bool sameTrees(const std::vector<ZebSkiaComponent::Scaffold::Node>& a,
               const std::vector<ZebSkiaComponent::Scaffold::Node>& b)
{
    using Node = ZebSkiaComponent::Scaffold::Node;
    // The four-iterator form also compares lengths. Scaffolds compare by identity and floats
    // exactly, and the order of siblings counts.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Node& x, const Node& y) {
        return x.scaffold == y.scaffold && x.opacity == y.opacity && x.visible == y.visible &&
               x.focusRelation == y.focusRelation && x.bounds == y.bounds && x.position == y.position &&
               x.clip == y.clip && sameTrees(x.children, y.children);
    });
}

bool anyScaffoldDirty(const std::vector<ZebSkiaComponent::Scaffold::Node>& nodes)
{
    return anyScaffold(nodes, [](const ZebSkiaComponent::Scaffold& scaffold) { return scaffold.dirty.load(); });
}

bool anyScaffoldSettling(const std::vector<ZebSkiaComponent::Scaffold::Node>& nodes)
{
    return anyScaffold(nodes, [](const ZebSkiaComponent::Scaffold& scaffold) { return scaffold.framesSinceMove > 0; });
}

ZebSkiaComponent::Scaffold::Node makeScaffoldNode(ZebSkiaComponent& component, Rectangle<float> clip)
{
    return makeNode(component, clip, editorOf(component));
}
} // namespace juce
