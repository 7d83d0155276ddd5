// The drawn components on the message thread: painters, enablement, per-frame updates, the
// composition tree the editor publishes, the tree sync, and the scaffold's colours.

#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/ZebScaffoldNodes.h"
#include "ui/foundation/ZebSoftwareCompositor.h"
#include "ui/foundation/tests/support/GPUTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace drawn_component_tests {

namespace
{
using Scaffold = juce::ZebSkiaComponent::Scaffold;

// A component whose per-frame update answers a fixed value and counts its calls and forces.
class Updating : public juce::ZebComponent
{
public:
    explicit Updating(bool answer_) : answer(answer_) {}
    bool updateFrame(bool force) override
    {
        ++calls;
        forced += force ? 1 : 0;
        return answer;
    }
    const bool answer;
    int calls = 0;
    int forced = 0;
};

// Counts the enablement signals it receives.
struct SignalCounter : ZebSignals::Trackable
{
    void count() { ++signals; }
    int signals = 0;
};

bool interceptsClicks(const juce::Component& component)
{
    bool self = false;
    bool children = false;
    component.getInterceptsMouseClicks(self, children);
    EXPECT_EQ(self, children);
    return self;
}
} // namespace

// Only the second of two painters set before a frame paints; the first goes with its last
// reference.
TEST(DrawnComponent, SecondPainterReplacesTheFirstBeforeAnyFrame)
{
    JuceDesktop desktop;
    juce::Component root;
    root.setBounds(0, 0, 20, 20);
    juce::ZebComponent box;
    box.setBounds(0, 0, 10, 10);
    root.addAndMakeVisible(box);
    auto first = std::make_shared<FillPainter>(0xFFFF0000u, 0u);
    const std::weak_ptr<FillPainter> firstLeft = first;
    const auto second = std::make_shared<FillPainter>(0xFF0000FFu, 0u);
    box.setPainter(std::move(first));
    box.scaffold->dirty = false;
    box.setPainter(second);
    EXPECT_TRUE(box.scaffold->dirty.load());
    EXPECT_TRUE(firstLeft.expired());

    const RGBAImage drawn = softwareFrame(publishTree(root), 20, 20);
    EXPECT_EQ(second->paints.load(), 1);
    EXPECT_EQ(drawn.at(5, 5), rgba(0, 0, 255));
}

// Disabling a container stops clicks on it and on every descendant; each one's enablement
// signal fires, and enabling again restores the clicks.
TEST(DrawnComponent, DisabledAncestorStopsClicksOnEveryDescendant)
{
    JuceDesktop desktop;
    juce::ZebMetaComponent container;
    juce::Component plain;
    juce::ZebComponent inner;
    container.addAndMakeVisible(plain);
    plain.addAndMakeVisible(inner);
    SignalCounter counter;
    container.enablementSignal.connect(&SignalCounter::count, &counter);
    inner.enablementSignal.connect(&SignalCounter::count, &counter);

    container.setEnabled(false);
    EXPECT_FALSE(interceptsClicks(container));
    EXPECT_FALSE(interceptsClicks(inner));
    EXPECT_EQ(counter.signals, 2);

    container.setEnabled(true);
    EXPECT_TRUE(interceptsClicks(container));
    EXPECT_TRUE(interceptsClicks(inner));
    EXPECT_EQ(counter.signals, 4);
}

// A container's per-frame update reaches every child (unforced) unless it is hidden and not
// forced; it answers whether any child answered true.
TEST(DrawnComponent, MetaComponentUpdatesAllItsChildren)
{
    JuceDesktop desktop;
    struct Case
    {
        const char* name;
        bool onDesktop;
        bool force;
        std::vector<bool> answers;
        bool expected;
        int callsEach;
    };
    const std::array<Case, 5> cases = {{
        {"hidden, not forced", false, false, {true, false}, false, 0},
        {"hidden, forced", false, true, {false, true, false}, true, 1},
        {"showing", true, false, {true, false}, true, 1},
        {"showing, all false", true, false, {false, false}, false, 1},
        {"no children", true, true, {}, false, 0},
    }};
    for (const Case& c : cases)
    {
        juce::ZebMetaComponent container;
        container.setBounds(0, 0, 20, 20);
        std::vector<std::shared_ptr<Updating>> children;
        for (const bool answer : c.answers)
        {
            auto child = std::make_shared<Updating>(answer);
            container.children.push_back(child);
            container.addAndMakeVisible(*child);
            children.push_back(child);
        }
        if (c.onDesktop)
            container.addToDesktop(0);
        container.setVisible(true);
        EXPECT_EQ(container.updateFrame(c.force), c.expected) << c.name;
        for (const auto& child : children)
        {
            EXPECT_EQ(child->calls, c.callsEach) << c.name;
            EXPECT_EQ(child->forced, 0) << c.name;
        }
        container.removeFromDesktop();
    }
}

// The tree below a root: drawn components become nodes with their children clipped to them;
// plain components are walked through; hidden components and components outside their parent's
// visible area are left out. Positions are in the root's coordinates, transforms included.
TEST(DrawnComponent, PublishedTreeClipsChildrenToTheirParents)
{
    JuceDesktop desktop;
    juce::Component root;
    root.setBounds(0, 0, 200, 100);
    DrawnBox panel(&root, {10, 20, 100, 50}, 0xFF000000u);
    juce::Component plain;
    plain.setBounds(50, 10, 80, 30);
    plain.setTransform(juce::AffineTransform::translation(5.0f, 0.0f));
    panel.addAndMakeVisible(plain);
    DrawnBox inPlain(&plain, {20, 5, 40, 10}, 0xFF000000u);
    DrawnBox hidden(&panel, {0, 0, 10, 10}, 0xFF000000u);
    hidden.setVisible(false);
    DrawnBox outside(&panel, {0, 60, 10, 10}, 0xFF000000u);
    panel.setAlpha(0.25f);

    const auto tree = publishTree(root);
    ASSERT_EQ(tree.size(), 1u);
    const ScaffoldNode& node = tree[0];
    EXPECT_EQ(node.scaffold, panel.scaffold);
    EXPECT_NEAR(node.opacity, 0.25f, 1.0f / 255.0f);
    EXPECT_TRUE(node.visible);
    EXPECT_EQ(node.bounds, juce::Rectangle<int>(10, 20, 100, 50));
    EXPECT_EQ(node.position, juce::Point<float>(10.0f, 20.0f));
    EXPECT_EQ(node.clip, juce::Rectangle<float>(0.0f, 0.0f, 100.0f, 50.0f));

    // Only inPlain, found through the plain component: it starts at panel x 50 + 5 + 20 = 75 and
    // the panel ends at 100, so 25 of its 40 units are visible.
    ASSERT_EQ(node.children.size(), 1u);
    const ScaffoldNode& child = node.children[0];
    EXPECT_EQ(child.scaffold, inPlain.scaffold);
    EXPECT_EQ(child.position, juce::Point<float>(85.0f, 35.0f));
    EXPECT_EQ(child.clip, juce::Rectangle<float>(0.0f, 0.0f, 25.0f, 10.0f));
    EXPECT_TRUE(child.children.empty());
}

// The sync copies the node into the scaffold and notes a changed child list, and only that.
TEST(DrawnComponent, SyncNotesAChangedChildList)
{
    JuceDesktop desktop;
    juce::Component root;
    root.setBounds(0, 0, 100, 100);
    DrawnBox parent(&root, {0, 0, 50, 50}, 0xFF000000u);
    DrawnBox child(&parent, {5, 5, 10, 10}, 0xFF000000u);
    const auto tree = publishTree(root);
    Scaffold::sync(*parent.scaffold, tree[0]);
    EXPECT_EQ(parent.scaffold->children.size(), 1u);
    EXPECT_EQ(child.scaffold->bounds, juce::Rectangle<int>(5, 5, 10, 10));

    parent.scaffold->changed = false;
    child.setBounds(6, 5, 10, 10);
    Scaffold::sync(*parent.scaffold, publishTree(root)[0]);
    EXPECT_FALSE(parent.scaffold->changed);
    EXPECT_EQ(child.scaffold->bounds, juce::Rectangle<int>(6, 5, 10, 10));

    child.setVisible(false);
    Scaffold::sync(*parent.scaffold, publishTree(root)[0]);
    EXPECT_TRUE(parent.scaffold->changed);
    EXPECT_TRUE(parent.scaffold->children.empty());
}

// Colours come from the overrides first, then from the look-and-feel's palette, else 0. Storing
// the colour already held changes nothing; a new id joins the others untouched.
TEST(DrawnComponent, ScaffoldColoursOverrideTheLookAndFeel)
{
    JuceDesktop desktop;
    juce::ZebComponent component;
    Scaffold& scaffold = *component.scaffold;
    scaffold.dirty = false;
    const std::uint32_t lookAndFeelText = scaffold.lookAndFeel->lookAndFeel().palette.getColour(0x3000005);
    EXPECT_EQ(scaffold.getColour(0x3000005), lookAndFeelText);
    EXPECT_EQ(scaffold.getColour(0x7777777), 0u);

    scaffold.setColour(0x3000005, 0xFF112233u);
    const auto overrides = scaffold.colourOverrides.load();
    EXPECT_EQ(scaffold.getColour(0x3000005), 0xFF112233u);

    scaffold.setColour(0x3000005, 0xFF112233u);
    EXPECT_EQ(scaffold.colourOverrides.load(), overrides);
    EXPECT_EQ(overrides->toPairs(), (juce::ZebColorPalette::Pairs{{0x3000005, 0xFF112233u}}));

    scaffold.setColour(0x1234, 0x80FFFFFFu);
    EXPECT_EQ(scaffold.colourOverrides.load()->toPairs(),
              (juce::ZebColorPalette::Pairs{{0x1234, 0x80FFFFFFu}, {0x3000005, 0xFF112233u}}));
    EXPECT_EQ(scaffold.getColour(0x7777777), 0u);
    // Whoever sets a colour marks the scaffold dirty when it wants a repaint.
    EXPECT_FALSE(scaffold.dirty.load());
}

// A translucent subtree is composited into its layer again only when something in it changed;
// otherwise the layer's last content is drawn as it is.
TEST(DrawnComponent, LayerIsRecompositedOnlyWhenItsSubtreeChanged)
{
    JuceDesktop desktop;
    juce::Component root;
    root.setBounds(0, 0, 60, 40);
    DrawnBox panel(&root, {0, 0, 60, 40}, 0xFF102030u);
    panel.setAlpha(0.5f);
    DrawnBox child(&panel, {10, 10, 20, 10}, 0xFFFF0000u);
    const auto tree = publishTree(root);
    softwareFrame(tree, 60, 40);
    ASSERT_NE(panel.scaffold->softwareLayer, nullptr);
    EXPECT_FALSE(panel.scaffold->needsComposite());
    const auto first = panel.scaffold->softwareLayer->content;

    softwareFrame(tree, 60, 40);
    EXPECT_EQ(panel.scaffold->softwareLayer->content, first);
    EXPECT_EQ(child.paints(), 1);

    child.scaffold->markDirty();
    const RGBAImage drawn = softwareFrame(tree, 60, 40);
    EXPECT_NE(panel.scaffold->softwareLayer->content, first);
    EXPECT_EQ(child.paints(), 2);
    EXPECT_FALSE(panel.scaffold->needsComposite());
    // Red at half strength over black.
    EXPECT_EQ(drawn.at(15, 15), rgba(128, 0, 0));
}

}  // namespace drawn_component_tests
