/*
 * Drives the five preset forms against the fixture's store and checks what they write, what they
 * ask of the window and what they show on failure. A test builds a request, opens it, fills in
 * rows and submits; the outcome is then read from the signals received, the form's shownError, the
 * store in memory or the user file on disk. The signals object collects from each form opened in a
 * test and isn't cleared in between, so the expected lists grow as a test goes on.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "plugin/ZebPresetFileLock.h"
#include "testing/TemporaryFolder.h"
#include "ui/controls/ZebTextButtonRow.h"
#include "ui/presets/ZebClickableLink.h"
#include "ui/presets/ZebPresetModal.h"
#include "ui/presets/ZebPresetView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace preset_form_tests {

namespace
{
using juce::ZebModalSettings;
using juce::ZebPresetModal;

// What a form asked of the window.
struct FormSignals : ZebSignals::Trackable
{
    // The count is how many levels to close: 1 for the form itself, 2 when a replace form takes
    // the create form beneath it along.
    void closed(unsigned levels) { closes.push_back(levels); }
    void requested(ZebModalSettings request) { requests.push_back(std::move(request)); }

    std::vector<unsigned> closes;
    std::vector<ZebModalSettings> requests;
};

class PresetFormTest : public PresetListTest
{
protected:
    void SetUp() override
    {
        PresetListTest::SetUp();
        sharedDesktop();
    }

    // The form of the request on the fixture's store, laid out on the window canvas.
    std::shared_ptr<ZebPresetModal> open(const ZebModalSettings& request)
    {
        // Gives null for an action it has no form for, hence the check below, and throws for a
        // request that lacks a needed value.
        auto form = ZebPresetModal::create(request, shared, "settings text", presettest::tableDefaults());
        if (form)
        {
            form->closeRequested.connect(&FormSignals::closed, &signals);
            form->formRequested.connect(&FormSignals::requested, &signals);
            form->setSize(736, 382);
        }
        return form;
    }

    // An empty uuid leaves the key out of the request altogether, which is how a test gets an edit
    // request that is refused.
    static ZebModalSettings request(int action, const std::string& uuid = {})
    {
        ZebModalSettings settings = ZebModalSettings::forAction(action);
        if (!uuid.empty())
            settings.set(ZebModalSettings::uuidKey, uuid);
        return settings;
    }

    static ZebModalSettings replaceRequest(const std::string& uuid, const std::string& name, bool makeDefault)
    {
        ZebModalSettings settings = request(ZebModalSettings::replacePreset, uuid);
        settings.set(ZebModalSettings::nameKey, name);
        settings.set(ZebModalSettings::noteKey, "new note");
        // Goes in as a bool beside the text values; a replace form without this key throws on
        // submit.
        settings.values[ZebModalSettings::makeDefaultKey] = makeDefault;
        return settings;
    }

    // Reads the file again on each call, so it counts what was saved and not what the store holds
    // in memory. It goes through all sections, and a missing key throws instead of counting as 0.
    int countInUserFile(const std::string& name) const
    {
        int count = 0;
        const presettest::json document = readJson(userFile());
        for (const auto& section : document.at(std::string(productKey)).at("sections"))
            for (const auto& preset : section.at("presets"))
                count += preset.at("name").get<std::string>() == name ? 1 : 0;
        return count;
    }

    std::string favoriteUuid() const { return store->presets.at(store->favoriteIndex).uuid.toStdString(); }

    FormSignals signals;
};

// A form of another type throws std::bad_cast, which fails the test at that point. The reference
// owns nothing, so the caller has to hold the form while using it.
template <typename Form>
Form& as(const std::shared_ptr<ZebPresetModal>& form)
{
    return dynamic_cast<Form&>(*form);
}

// Relies on the button row being the last element of the form; a row added after it would make the
// cast throw.
juce::ZebTextButtonRow& buttonRow(const ZebPresetModal& form)
{
    return dynamic_cast<juce::ZebTextButtonRow&>(*form.elements.back());
}

// A focus entry by what it is: the caption of its row, "box", "Submit" or "Cancel".
std::string describe(const ZebPresetModal& form, const juce::Component* entry)
{
    const auto& buttons = buttonRow(form).buttons;
    if (entry == buttons[0].get())
        return "Submit";
    if (entry == buttons[1].get())
        return "Cancel";
    // The focus entry is the inner editor or toggle button, so the caption has to be looked up on
    // the row that is its parent.
    if (auto* row = dynamic_cast<juce::ZebTextEditorWithLabel*>(entry->getParentComponent()))
        return row->painter->label;
    if (dynamic_cast<juce::ZebComponentWithLabel<juce::ZebTextButton>*>(entry->getParentComponent()) != nullptr)
        return "box";
    return "?";
}

TEST_F(PresetFormTest, FocusFollowsEachFormsOrderAndWraps)
{
    const std::map<int, std::vector<std::string>> orders = {
        {ZebModalSettings::createPreset, {"Preset Name", "Notes", "box", "Preset URL", "Submit", "Cancel"}},
        {ZebModalSettings::updatePreset, {"Preset URL", "Submit", "Cancel"}},
        {ZebModalSettings::editPreset, {"Preset Name", "Notes", "box", "Submit", "Cancel"}},
        {ZebModalSettings::deletePreset, {"Submit", "Cancel"}},
        {ZebModalSettings::replacePreset, {"Submit", "Cancel"}},
    };
    for (const auto& [action, expected] : orders)
    {
        SCOPED_TRACE("action " + std::to_string(action));
        const auto form = open(request(action, "u-b"));
        const auto traverser = form->createKeyboardFocusTraverser();
        std::vector<std::string> order;
        for (auto* entry : traverser->getAllComponents(form.get()))
            order.push_back(describe(*form, entry));
        EXPECT_EQ(order, expected);
        auto* first = form->focusList.front().get();
        auto* last = form->focusList.back().get();
        EXPECT_EQ(traverser->getDefaultComponent(form.get()), first);
        EXPECT_EQ(traverser->getNextComponent(last), first);
        EXPECT_EQ(traverser->getPreviousComponent(first), last);
    }
    // Three ways to ask wrongly: an action number without a form gives null, while a request with
    // no action or an edit request with no uuid throws.
    EXPECT_EQ(open(request(7)), nullptr) << "no form for an unknown action";
    EXPECT_EQ(presettest::runtimeErrorOf([&] { open(ZebModalSettings()); }), "KRNChecked: value not valid");
    EXPECT_EQ(presettest::runtimeErrorOf([&] { open(request(ZebModalSettings::editPreset)); }),
              "KRNChecked: value not valid");
}

// The "?" sits on the settings row's right edge, 6 below its top; the column's left edge is that
// of its widest element (the toggle row in the Create form, the settings row in the Update form).
TEST_F(PresetFormTest, HelpLinkSitsBesideTheSettingsRow)
{
    struct Case
    {
        int action;
        int linkLeft;
    };
    // In the Create form the settings row is narrower than the toggle row and centred in the
    // column, so its right edge lies 2 further from the column's left edge than in the Update
    // form, where it is the widest element itself.
    for (const Case c : {Case{ZebModalSettings::createPreset, 298}, Case{ZebModalSettings::updatePreset, 296}})
    {
        SCOPED_TRACE("action " + std::to_string(c.action));
        const auto form = open(request(c.action, "u-b"));
        const juce::Component* widest = nullptr;
        const juce::Component* link = nullptr;
        const juce::Component* settingsRow = nullptr;
        for (const auto& element : form->elements)
        {
            // The link is kept out of the search for the widest element, as it hangs beside the
            // column. Of two equally wide elements the first stays.
            if (dynamic_cast<juce::ZebClickableLink*>(element.get()) != nullptr)
                link = element.get();
            else if (widest == nullptr || element->getWidth() > widest->getWidth())
                widest = element.get();
            // A separate check and not a further else, because in the Update form the same row is
            // both the widest element and the settings row.
            if (auto* row = dynamic_cast<juce::ZebTextEditorWithLabel*>(element.get());
                row != nullptr && row->painter->label == "Preset URL")
                settingsRow = row;
        }
        ASSERT_TRUE(link && widest && settingsRow);
        // The layout moves elements by transform, so the bounds alone would give their unplaced
        // positions.
        const auto placed = [](const juce::Component* element) {
            return element->getBounds().toFloat().transformedBy(element->getTransform());
        };
        EXPECT_EQ(placed(link).getX() - placed(widest).getX(), c.linkLeft);
        EXPECT_EQ(placed(link).getY() - placed(settingsRow).getY(), 6);
    }
}

// With no browser and no opener on PATH, a press on the "?" says so in the form, as the form's
// other failures are said.
TEST_F(PresetFormTest, HelpLinkThatNoBrowserOpensSaysSoInTheForm)
{
    const juce::File empty = newTemporaryFolder("zeb-no-browser");
    // Copied before setenv, which may change the text getenv points to; a null result must not
    // reach the std::string constructor.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", empty.getFullPathName().toRawUTF8(), 1);
    const auto form = open(request(ZebModalSettings::createPreset));
    juce::ZebClickableLink* link = nullptr;
    for (const auto& element : form->elements)
        if (auto* found = dynamic_cast<juce::ZebClickableLink*>(element.get()))
            link = found;
    ASSERT_NE(link, nullptr);
    // PATH must still be the empty folder during this call, so it is put back right after it and
    // not before.
    link->mouseDown(pressOn(*link));
    ::setenv("PATH", path.c_str(), 1);
    empty.deleteRecursively();
    EXPECT_EQ(form->shownError, "No browser could open the link");
}

TEST_F(PresetFormTest, UpdateHelpTextNamesTheProduct)
{
    EXPECT_EQ(ZebPresetModal::updateHelpText(), "Copy and paste this URL into any\nTessaphon Studio to instantly set "
                                                "all controls to this preset. ");
}

TEST_F(PresetFormTest, CreateNeedsANameAndSavesBlanks)
{
    const auto form = open(request(ZebModalSettings::createPreset));
    auto& create = as<juce::ZebPresetSaveModal>(form);
    form->submit();
    EXPECT_EQ(form->shownError, "Preset name is required");
    EXPECT_TRUE(signals.closes.empty());

    // An empty name is refused above, but three blanks count as a name and are saved untrimmed.
    create.nameRow->editor->text = "   ";
    EXPECT_TRUE(form->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(signals.closes, std::vector<unsigned>{1});
    EXPECT_EQ(countInUserFile("   "), 1);
    EXPECT_FALSE(form->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey))) << "Escape goes on to the window";
}

TEST_F(PresetFormTest, CreateWithAUserPresetsNameAsksForReplaceWhichOverwritesIt)
{
    const auto form = open(request(ZebModalSettings::createPreset));
    auto& create = as<juce::ZebPresetSaveModal>(form);
    create.nameRow->editor->text = "Bravo";
    create.notesRow->editor->text = "typed note";
    form->submit();
    ASSERT_EQ(signals.requests.size(), 1u);
    EXPECT_TRUE(signals.closes.empty()) << "the create form stays under the replace form";
    ZebModalSettings expected = ZebModalSettings::forAction(ZebModalSettings::replacePreset);
    expected.set(ZebModalSettings::uuidKey, "u-b");
    expected.set(ZebModalSettings::nameKey, "Bravo");
    expected.set(ZebModalSettings::noteKey, "typed note");
    // The box was left alone, and the flag is still sent as false: the replace form can't do
    // without it.
    expected.values[ZebModalSettings::makeDefaultKey] = false;
    EXPECT_TRUE(signals.requests[0] == expected);

    const auto replace = open(signals.requests[0]);
    // Cancel closes one level and leads back to the create form; submit closes two, so the create
    // form goes as well. The signals list keeps both, so it ends as 1, 2.
    replace->cancel();
    EXPECT_EQ(signals.closes, std::vector<unsigned>{1});
    replace->submit();
    EXPECT_EQ(signals.closes, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(countInUserFile("Bravo"), 1);
    EXPECT_EQ(store->getPresetNote("u-b").value(), "typed note");

    // Key 4 is read after the preset is written.
    ZebModalSettings withoutFlag = signals.requests[0];
    withoutFlag.values.erase(ZebModalSettings::makeDefaultKey);
    withoutFlag.set(ZebModalSettings::noteKey, "second note");
    const auto failing = open(withoutFlag);
    // This error leaves submit as an exception, unlike the store's failures, which end up in
    // shownError. The new note is in the store all the same, because the write came first.
    EXPECT_EQ(presettest::runtimeErrorOf([&] { failing->submit(); }), "KRNChecked: value not valid");
    EXPECT_EQ(store->getPresetNote("u-b").value(), "second note");
}

// A factory preset's name saves a new user preset; the factory preset keeps its uuid and kind,
// and replacing a factory preset is refused without touching the file.
TEST_F(PresetFormTest, AFactoryPresetsNameSavesANewUserPreset)
{
    const auto form = open(request(ZebModalSettings::createPreset));
    as<juce::ZebPresetSaveModal>(form).nameRow->editor->text = "Delta";
    form->submit();
    EXPECT_TRUE(signals.requests.empty());
    EXPECT_EQ(signals.closes, std::vector<unsigned>{1});
    std::vector<std::pair<std::string, int>> deltas;
    // Walks the store in its own order, in which the user's presets come before the factory ones,
    // so deltas[0] is the new preset and deltas[1] the factory's.
    for (const auto& preset : store->presets)
        if (preset.name == "Delta")
            deltas.emplace_back(preset.uuid.toStdString(), preset.kind);
    ASSERT_EQ(deltas.size(), 2u);
    // The new preset must get a uuid of its own; taking over f-d would leave two presets that a
    // search by uuid couldn't tell apart.
    EXPECT_TRUE(presettest::isDashedUuid(deltas[0].first));
    EXPECT_EQ(deltas[0].second, userPresetKind);
    EXPECT_EQ(deltas[1], (std::pair<std::string, int>{"f-d", factoryPresetKind}));

    const std::string before = readText(userFile());
    const auto replace = open(replaceRequest("f-d", "Delta", false));
    replace->submit();
    EXPECT_EQ(replace->shownError, "ZebPresetController: a factory preset can't be overwritten");
    EXPECT_EQ(signals.closes, std::vector<unsigned>{1}) << "the replace form stays open";
    EXPECT_EQ(readText(userFile()), before);
}

// After a save under a factory preset's name, the factory row still stands for the factory preset:
// a click on it selects it, and the row menu its right click asks for offers no editing.
TEST_F(PresetFormTest, TheFactoryRowKeepsItsPresetAfterASaveUnderItsName)
{
    const auto form = open(request(ZebModalSettings::createPreset));
    as<juce::ZebPresetSaveModal>(form).nameRow->editor->text = "Delta";
    form->submit();
    ASSERT_EQ(signals.closes, std::vector<unsigned>{1});

    // Set before the window is made, because the list is built in its constructor. Index 2 is the
    // factory section, after the user's Mine and Solo; its row 1 is Delta, after Alpha.
    store->sections.at(2).expanded = true;
    ListWindow shown(shared, 458, 306);
    const juce::ZebPresetElement& factoryDelta = *shown.list->sections.at(2)->rows.at(1);
    ASSERT_EQ(factoryDelta.record.uuid, "f-d");
    shown.click(shown.rowPosition(factoryDelta, 100, 10));
    ASSERT_TRUE(store->currentPreset.isValid());
    const PresetRecord& selected = store->presets.at(store->currentPreset.value());
    EXPECT_EQ(selected.uuid, "f-d");
    EXPECT_EQ(selected.kind, factoryPresetKind);

    struct MenuRequests : ZebSignals::Trackable
    {
        void requested(std::string uuid) { uuids.push_back(std::move(uuid)); }
        std::vector<std::string> uuids;
    } menus;
    shown.list->sections.at(2)->rowMenuRequested.connect(&MenuRequests::requested, &menus);
    // Button 3 is the right button in X11 numbering.
    shown.click(shown.rowPosition(factoryDelta, 100, 10), 3);
    ASSERT_EQ(menus.uuids, std::vector<std::string>{"f-d"});
    // The menu is built from the uuid the signal carried, so a row that reported the new user
    // preset instead would be noticed here too.
    const juce::ZebPresetView panel(shared);
    std::vector<std::string> texts;
    const juce::PopupMenu menu = panel.buildRowMenu(store->findPresetByUuid(menus.uuids[0]));
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        texts.push_back(items.getItem().text.toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"\u201cDelta\u201d", "Make Default"}));
}

TEST_F(PresetFormTest, MakeDefaultFollowsTheBox)
{
    // The Edit form of the default opens ticked, of another preset unticked.
    const auto editDefault = open(request(ZebModalSettings::editPreset, "u-a"));
    auto& edit = as<juce::ZebPresetEditModal>(editDefault);
    // Index 1 is the ticked state and 0 the unticked one.
    EXPECT_EQ(edit.makeDefaultRow->control->getSelectedIndex(), 1u);
    EXPECT_EQ(edit.nameRow->editor->text, "Alpha");
    EXPECT_EQ(edit.notesRow->editor->text, "Alpha note");
    EXPECT_EQ(as<juce::ZebPresetEditModal>(open(request(ZebModalSettings::editPreset, "u-c")))
                  .makeDefaultRow->control->getSelectedIndex(),
              0u);

    // Unticking the default hands it to the first factory preset.
    edit.makeDefaultRow->control->setSelectedIndex(0, false);
    editDefault->submit();
    EXPECT_EQ(favoriteUuid(), "f-a");

    // Creating with the box on makes the new preset the default.
    const auto form = open(request(ZebModalSettings::createPreset));
    auto& create = as<juce::ZebPresetSaveModal>(form);
    create.nameRow->editor->text = "Foxtrot";
    create.makeDefaultRow->control->setSelectedIndex(1, false);
    form->submit();
    EXPECT_EQ(store->presets.at(store->favoriteIndex).name, "Foxtrot");
}

TEST_F(PresetFormTest, DefaultGoesToPositionZeroWithoutFactoryPresets)
{
    factoryFile().deleteFile();
    store->loadPresets();
    const auto form = open(request(ZebModalSettings::editPreset, "u-c"));
    // u-c is made the default first: the default starts at u-a, which is position 0, so falling
    // back to 0 would otherwise show no change.
    as<juce::ZebPresetEditModal>(form).makeDefaultRow->control->setSelectedIndex(1, false);
    form->submit();
    EXPECT_EQ(favoriteUuid(), "u-c");
    const auto again = open(request(ZebModalSettings::editPreset, "u-c"));
    as<juce::ZebPresetEditModal>(again).makeDefaultRow->control->setSelectedIndex(0, false);
    again->submit();
    EXPECT_EQ(store->favoriteIndex, 0u);
}

// With a folder where the user file's lock belongs every form's store call fails: the form shows
// the store's message, stays open and lets nothing escape.
TEST_F(PresetFormTest, StoreFailuresAreShownAndKeepTheFormOpen)
{
    // The forms are opened while the store still works, so that the blocked lock is met in submit
    // and nowhere earlier.
    std::vector<std::pair<const char*, std::shared_ptr<ZebPresetModal>>> forms = {
        {"create", open(request(ZebModalSettings::createPreset))},
        {"update", open(request(ZebModalSettings::updatePreset, "u-b"))},
        {"edit", open(request(ZebModalSettings::editPreset, "u-b"))},
        {"delete", open(request(ZebModalSettings::deletePreset, "u-b"))},
        {"replace", open(replaceRequest("u-b", "Bravo", false))},
    };
    // Without a name the create form would stop at its own check and never reach the store.
    as<juce::ZebPresetSaveModal>(forms[0].second).nameRow->editor->text = "Golf";
    as<juce::ZebPresetEditModal>(forms[2].second).nameRow->editor->text = "Bravo 2";
    ASSERT_TRUE(ZebPresetFileLock::lockFileFor(userFile()).createDirectory().wasOk());
    for (const auto& [what, form] : forms)
    {
        SCOPED_TRACE(what);
        // The result "none" means that no exception came out of submit.
        EXPECT_EQ(presettest::runtimeErrorOf([&] { form->submit(); }), "none");
        EXPECT_EQ(form->shownError, "ZebPresetController: can't lock the preset file");
    }
    EXPECT_TRUE(signals.closes.empty());
}

TEST_F(PresetFormTest, DeleteRemovesThePresetAndClosesAlsoWhenItIsGone)
{
    const auto form = open(request(ZebModalSettings::deletePreset, "u-c"));
    form->submit();
    EXPECT_EQ(countInUserFile("Charlie"), 0);
    // The same form is submitted again with its preset already gone: there is nothing left to
    // delete, so it closes once more and shows no error.
    form->submit();
    EXPECT_EQ(signals.closes, (std::vector<unsigned>{1, 1}));
    EXPECT_TRUE(form->shownError.empty());
}
} // namespace

}  // namespace preset_form_tests
