#pragma once

#include "ui/foundation/ZebScaffold.h"

#include <optional>
#include <vector>

namespace juce
{
// The composition tree of the visible drawn components below a component, in juce's child
// order, each child's clip its parent's visible area in its own coordinates intersected with its
// bounds. Invisible children and empty intersections are skipped; a drawn component becomes one
// node, any other component is walked through, its nodes joining the same list. Without a clip
// the clip is the component's local bounds. Message thread; the editor starts the walk at itself.
void collectScaffoldNodes(std::vector<ZebSkiaComponent::Scaffold::Node>& nodes, Component& component,
                          std::optional<Rectangle<float>> clip = std::nullopt);

// The node of a visible drawn component whose visible area (clip, in its own coordinates) is not
// empty, with the nodes of its visible drawn descendants, clipped to it. Its position is taken in
// the coordinates of the editor it belongs to: the nearest enclosing AudioProcessorEditor, or the
// top-level component when there is none.
ZebSkiaComponent::Scaffold::Node makeScaffoldNode(ZebSkiaComponent& component, Rectangle<float> clip);

// Whether two lists of trees hold the same scaffolds with the same geometry, opacity, visibility
// and focus relation.
bool sameTrees(const std::vector<ZebSkiaComponent::Scaffold::Node>& a,
               const std::vector<ZebSkiaComponent::Scaffold::Node>& b);
// Whether a scaffold of the trees waits for its painter (any thread).
bool anyScaffoldDirty(const std::vector<ZebSkiaComponent::Scaffold::Node>& nodes);
// Whether a scaffold of the trees still has to repaint after a move (compositing thread).
bool anyScaffoldSettling(const std::vector<ZebSkiaComponent::Scaffold::Node>& nodes);
} // namespace juce
