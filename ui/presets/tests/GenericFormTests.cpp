/*
 * Checks how a generic form places its elements, adopts them as children and passes keyboard focus
 * between them. The placement tests turn a table of bounds into a sized form and read the result
 * back from each element's transform. The other tests build the form by hand, because they need to
 * keep the components and set flags on them. The shared desktop has to exist before the first
 * component is made, so the fixture and the hand-built tests ask for it first.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "ui/foundation/ZebScaffold.h"
#include "ui/presets/ZebGenericForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace generic_form_tests {

namespace
{
using juce::Component;
using juce::Rectangle;

struct Element
{
    Rectangle<int> bounds;
    bool floating = false;
};

// A form of the size with plain components of the given bounds as its elements.
struct FormFixture
{
    // The order matters: the placement switch, the bounds and the floating mark are set before
    // setSize, whose change of size runs the layout that reads them. The mark is a component
    // property, so a plain component can float without a type of its own.
    FormFixture(int width, int height, const std::vector<Element>& list, bool golden = true)
    {
        sharedDesktop();
        form.goldenSectionPlacement = golden;
        std::vector<std::shared_ptr<Component>> elements;
        for (const auto& entry : list)
        {
            auto element = std::make_shared<Component>();
            element->setBounds(entry.bounds);
            if (entry.floating)
                element->getProperties().set(juce::ZebGenericForm::floatingProperty, true);
            elements.push_back(element);
        }
        form.setElements(elements);
        form.setSize(width, height);
    }

    // The shift the layout gave the element, on top of its own bounds: bounds at y 8 with a shift
    // of 152 show the element at y 160.
    juce::Point<float> translation(std::size_t index) const
    {
        const auto transform = form.elements.at(index)->getTransform();
        return {transform.getTranslationX(), transform.getTranslationY()};
    }

    juce::ZebGenericForm form;
};

// In the first case R = 280 and S = 40 + 48 = 88, since the second row's bottom counts its y of 8.
// The free height 382 − 88 = 294 gives dy = 112. The first row moves right by (736 − 280) / 2 =
// 228 and down by 112, the second right by (280 − 166) / 2 + 228 = 285 and down by 112 + 40 = 152.
struct PlacementCase
{
    const char* what;
    int width, height;
    std::vector<Element> elements;
    bool golden;
    std::vector<juce::Point<float>> expected;
};

// Expected translations worked out by hand from the stacking rule: column width R = largest right
// edge of the non-floating elements, each centred by (R − right) / 2, stacked by its bottom, the
// stack moved by (W − R) / 2 and by 38.2 % of the free height.
const std::vector<PlacementCase> placementCases = {
    {"title and button row on the window canvas",
     736,
     382,
     {{{0, 0, 280, 40}}, {{0, 8, 166, 40}}},
     true,
     {{228, 112}, {285, 152}}},
    // S stays 88 over the floating element: dy = round(294 × 0.382) = 112 as without it.
    {"a floating element takes the running offset and leaves it",
     736,
     382,
     {{{0, 0, 280, 40}}, {{0, 8, 166, 40}}, {{0, 0, 30, 24}, true}},
     true,
     {{228, 112}, {285, 152}, {353, 200}}},
    // (280 − 285) / 2 = −2.5 rounds to −3; (280 − 275) / 2 = 2.5 rounds to 3; S = 50 and
    // dy = round(332 × 0.382) = 127.
    {"halves round away from zero",
     736,
     382,
     {{{0, 0, 280, 40}}, {{0, 0, 285, 10}, true}, {{0, 0, 275, 10}}},
     true,
     {{228, 127}, {225, 167}, {231, 167}}},
    {"an element's own x counts as width when centring",
     200,
     100,
     {{{0, 0, 200, 10}}, {{10, 0, 100, 10}}},
     false,
     {{0, 0}, {45, 10}}},
    // Only floating: R = 0, S = 0; x = round(−15) + round(368), y = round(382 × 0.382) = 146.
    {"only floating elements", 736, 382, {{{0, 0, 30, 24}, true}}, true, {{353, 146}}},
    {"golden placement off starts at the top", 736, 382, {{{0, 0, 280, 40}}}, false, {{228, 0}}},
};

TEST(GenericForm, PlacesTheStackByTheGoldenSection)
{
    for (const auto& entry : placementCases)
    {
        SCOPED_TRACE(entry.what);
        FormFixture fixture(entry.width, entry.height, entry.elements, entry.golden);
        // Runs over the expected values, so a case that lists fewer of them than elements leaves
        // the rest unchecked.
        for (std::size_t index = 0; index < entry.expected.size(); ++index)
            EXPECT_EQ(fixture.translation(index), entry.expected[index]) << "element " << index;
    }
}

TEST(GenericForm, LayingOutAgainChangesNothingAndAnEmptyFormMovesNothing)
{
    FormFixture fixture(736, 382, {{{0, 0, 280, 40}}, {{0, 8, 166, 40}}});
    // Two more layouts at the same size: a shift added to the earlier one, not worked out afresh,
    // would show up as a larger value.
    fixture.form.resized();
    fixture.form.resized();
    EXPECT_EQ(fixture.translation(0), juce::Point<float>(228, 112));
    EXPECT_EQ(fixture.translation(1), juce::Point<float>(285, 152));

    // Width 0 here and height 0 below: one missing side is enough to leave the transform at
    // identity.
    FormFixture empty(0, 382, {{{0, 0, 280, 40}}});
    EXPECT_TRUE(empty.form.elements[0]->getTransform().isIdentity());
    empty.form.setSize(736, 0);
    EXPECT_TRUE(empty.form.elements[0]->getTransform().isIdentity());
}

TEST(GenericForm, SetElementsMakesThemVisibleChildrenAndDrawnOnesFrameChildren)
{
    sharedDesktop();
    juce::ZebGenericForm form;
    auto plain = std::make_shared<Component>();
    auto drawn = std::make_shared<juce::ZebComponent>();
    auto nested = std::make_shared<juce::ZebMetaComponent>();
    auto inner = std::make_shared<juce::ZebComponent>();
    // The form reaches the inner component just through its container, so the check on it below
    // shows whether marking goes down a level.
    nested->children.push_back(inner);
    form.setElements({plain, drawn, nested});

    ASSERT_EQ(form.getNumChildComponents(), 3);
    EXPECT_EQ(form.getChildComponent(0), plain.get());
    EXPECT_EQ(form.getChildComponent(2), nested.get());
    EXPECT_TRUE(plain->isVisible() && drawn->isVisible() && nested->isVisible());
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(form.children[0], drawn);

    // Cleared first, so a flag found set afterwards comes from markAllForRepaint.
    for (auto* scaffold : {drawn->scaffold.get(), inner->scaffold.get(), form.scaffold.get()})
        scaffold->dirty.store(false);
    form.markAllForRepaint();
    EXPECT_TRUE(drawn->scaffold->dirty.load());
    EXPECT_TRUE(inner->scaffold->dirty.load()) << "containers are descended into";
    EXPECT_TRUE(form.scaffold->dirty.load());
}

TEST(GenericForm, FocusMovesToElementsThatWantItAndStopsAfterOneCycle)
{
    sharedDesktop();
    juce::ZebGenericForm form;
    std::vector<std::shared_ptr<Component>> elements;
    for (int index = 0; index < 4; ++index)
        elements.push_back(std::make_shared<Component>());
    auto& first = *elements[0];
    auto& last = *elements[3];
    first.setWantsKeyboardFocus(true);
    elements[2]->setWantsKeyboardFocus(true);
    elements[2]->setEnabled(false);
    last.setWantsKeyboardFocus(true);
    form.setElements(elements);

    const auto traverser = form.createKeyboardFocusTraverser();
    // Stands for a component the form doesn't hold: going forward from it starts at the first
    // candidate, going back at the last.
    Component outsider;
    EXPECT_EQ(traverser->getDefaultComponent(&form), nullptr);
    EXPECT_EQ(traverser->getNextComponent(&first), &last) << "skips one not wanting focus and a disabled one";
    EXPECT_EQ(traverser->getNextComponent(&last), &first) << "wraps";
    EXPECT_EQ(traverser->getPreviousComponent(&first), &last);
    EXPECT_EQ(traverser->getPreviousComponent(&last), &first);
    EXPECT_EQ(traverser->getNextComponent(&outsider), &first);
    EXPECT_EQ(traverser->getPreviousComponent(&outsider), &last);

    first.setWantsKeyboardFocus(false);
    last.setWantsKeyboardFocus(false);
    const auto none = form.createKeyboardFocusTraverser();
    // The start no longer wants focus either, so the search comes back round to it without a hit
    // and has to end there.
    EXPECT_EQ(none->getNextComponent(&first), nullptr) << "one full cycle, then none";
    EXPECT_EQ(none->getPreviousComponent(&outsider), nullptr);
    EXPECT_EQ(juce::ZebGenericForm::GenericFormFocusTraverser({}).getNextComponent(&first), nullptr);
}
} // namespace

}  // namespace generic_form_tests
