// The style editor's rules without its sheet: the draft it starts from, when it publishes the
// draft, and what Save, Cancel and Delete write, on the simulated Mac's store.
#include "settings_ui/style_editor_model.h"

#include <gtest/gtest.h>

#include "app/app_services.h"
#include "backends/simulated/simulated_mac.h"
#include "settings/app_settings.h"

namespace rivurazi::ui {
namespace {

// Both colour texts parse, and each call draws a new identifier, so styles made here are distinct
// even under one name.
DockStyle custom(const std::string& name) {
    return {Uuid::random(), name, "#203040", "#FF8A00", 0.25, true, true, 0.8};
}

// Holds at most one editor at a time over the store of one simulated Mac. The order of the members
// matters: the services are built on the Mac and the settings come from the services. The model is
// declared after all three, so it is destroyed before them.
class StyleEditorModelTest : public ::testing::Test {
  protected:
    StyleEditorModel& open(StyleEditorRequest request) {
        // emplace() destroys the editor before it builds the next one, so a reference from an
        // earlier open() no longer stands for the editor it was taken from.
        model.emplace(std::move(request), settings, mac.mainLoop(), [this] { ++dismissed; });
        return *model;
    }
    // For each announcement `action` makes, whether a draft was published then.
    std::vector<bool> draftAtEachAnnouncement(const std::function<void()>& action) {
        // One entry for each announcement, in order: an empty result means that the action
        // announced nothing, and a true means that a listener could still see a draft at that
        // moment.
        std::vector<bool> seen;
        auto recording =
            settings->changeSignal().connect([&] { seen.push_back(settings->editingDraft().has_value()); });
        action();
        return seen;
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppSettings> settings = services.settings();
    std::optional<StyleEditorModel> model;
    int dismissed = 0;
};

TEST_F(StyleEditorModelTest, ANewStyleCopiesItsSourceUnderAFreshIdentifierAndTheNextNumber) {
    const DockStyle from = custom("From");
    const Uuid fresh = Uuid::random();
    // The number is the count of stored styles plus one: 0 stored gives "My style 1" and 5 give
    // "My style 6". An edit ignores both the count and the fresh identifier.
    struct Case {
        StyleEditorRequest request;
        std::size_t stored;
        std::string name;
        Uuid id;
    };
    const Case cases[] = {
        {StyleEditorRequest::makeNew(from), 0, "My style 1", fresh},
        {StyleEditorRequest::makeNew(from), 5, "My style 6", fresh},
        {StyleEditorRequest::makeEdit(from), 5, "From", from.id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockStyle draft = StyleEditorModel::initialDraft(c.request, c.stored, fresh);
        EXPECT_EQ(draft.name, c.name);
        EXPECT_EQ(draft.id, c.id);
        // With name and identifier put back, comparing the whole style shows that the other fields
        // were copied unchanged.
        draft.name = from.name;
        draft.id = from.id;
        EXPECT_EQ(draft, from);
    }
}

TEST_F(StyleEditorModelTest, SaveStoresTheNameAsTypedUnlessOnlySpacesAndTabsAreLeft) {
    // Trimming only decides whether a name is left; what is stored is not trimmed, so "  Night sky
    // " keeps its outer spaces. A line break is not among the trimmed characters and counts as a
    // name.
    const std::pair<std::string, std::string> names[] = {
        {"   ", "Untitled style"},        {"\t \t", "Untitled style"}, {"", "Untitled style"}, {"\n", "\n"},
        {"  Night sky ", "  Night sky "},
    };
    for (const auto& [typed, saved] : names) EXPECT_EQ(StyleEditorModel::savedName(typed), saved) << typed;
}

TEST_F(StyleEditorModelTest, TheDraftIsPublishedFromAppearingUntilClosedAndOnlyWhenItChanges) {
    // Values set before appear() change the draft without publishing it; appear() then publishes
    // the draft with the 0.5 already in it.
    StyleEditorModel& editor = open(StyleEditorRequest::makeNew(styles::defaultBuiltIn()));
    editor.setLineSize(0.5);
    EXPECT_FALSE(settings->editingDraft());  // not shown yet
    editor.appear();
    ASSERT_TRUE(settings->editingDraft());
    EXPECT_EQ(settings->editingDraft()->lineSize, 0.5);
    EXPECT_TRUE(editor.isOpen());

    // Setting the value it already has announces nothing, while a real change announces exactly
    // once.
    EXPECT_TRUE(draftAtEachAnnouncement([&] { editor.setLineSize(0.5); }).empty());
    EXPECT_EQ(draftAtEachAnnouncement([&] { editor.setOpacity(0.4); }).size(), 1u);
    EXPECT_EQ(settings->editingDraft()->opacity, 0.4);

    // Another writer's draft gives way to the editor's on the next turn.
    settings->setEditingDraft(std::nullopt);
    // The editor does not answer inside the setter, so the loop has to run before its draft is
    // back in the store.
    mac.runUntilIdle();
    EXPECT_EQ(settings->editingDraft(), editor.draft());

    // Cancel clears it and dismisses once; a second Cancel does nothing.
    editor.cancel();
    editor.cancel();
    EXPECT_FALSE(settings->editingDraft());
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(settings->customStyles().empty());
}

TEST_F(StyleEditorModelTest, SaveAndDeleteClearTheDraftBeforeTheyWriteAnythingElse) {
    const DockStyle sky = custom("Sky");
    ASSERT_TRUE(settings->setCustomStyles({sky}));
    // Switched off first, so that Save has something to turn on and its last effect can be seen.
    settings->setEnabled(false);

    StyleEditorModel& saving = open(StyleEditorRequest::makeEdit(sky));
    saving.appear();
    saving.setName("Night");
    const auto saved = draftAtEachAnnouncement([&] { saving.save(); });
    // A lower bound, since further announcements do no harm. The rule lies in the count below: no
    // listener may meet a stored change while the draft is still published.
    EXPECT_GE(saved.size(), 4u);  // draft, styles, selection, enabled
    EXPECT_EQ(std::count(saved.begin(), saved.end(), true), 0);
    EXPECT_EQ(settings->customStyles().at(0).name, "Night");
    EXPECT_EQ(settings->selectedStyle().id, sky.id);
    EXPECT_TRUE(settings->enabled());
    EXPECT_EQ(dismissed, 1);

    // A new style has nothing to delete.
    StyleEditorModel& adding = open(StyleEditorRequest::makeNew(sky));
    adding.appear();
    EXPECT_FALSE(adding.canDelete());
    // Does nothing for a new style: the editor stays open and dismisses nobody, which is why the
    // count at the end is 2, one for the save and one for the delete.
    adding.deleteStyle();
    EXPECT_TRUE(adding.isOpen());

    // Takes the style from the store again, because the save above renamed it to "Night".
    StyleEditorModel& deleting = open(StyleEditorRequest::makeEdit(settings->customStyles().at(0)));
    EXPECT_FALSE(settings->editingDraft());  // the editor replaced went with its draft
    deleting.appear();
    const auto deleted = draftAtEachAnnouncement([&] { deleting.deleteStyle(); });
    EXPECT_GE(deleted.size(), 2u);  // draft, styles
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), true), 0);
    EXPECT_TRUE(settings->customStyles().empty());
    EXPECT_EQ(dismissed, 2);
}

TEST_F(StyleEditorModelTest, AColourTextThatDoesNotParseReadsAsBlackAndIsKeptUntilAColourIsPicked) {
    DockStyle odd = custom("Odd");
    odd.dockHex = "bogus";
    // The style is never stored and appear() is never called: the request alone supplies the
    // draft, and the setters work on it either way.
    StyleEditorModel& editor = open(StyleEditorRequest::makeEdit(odd));
    EXPECT_EQ(editor.dockColor(), Color::black());
    // Picking one colour rewrites that field alone: pure red becomes "#FF0000" in lineHex, while
    // dockHex keeps its unreadable text.
    editor.setLineColor(Color::srgb(1, 0, 0));
    EXPECT_EQ(editor.draft().dockHex, "bogus");
    EXPECT_EQ(editor.draft().lineHex, "#FF0000");
    // Puts the text back as given, without parsing it, so the five digits of "#12345" survive in
    // the draft even though the colour then reads as black.
    editor.restoreLineHex("#12345");
    EXPECT_EQ(editor.draft().lineHex, "#12345");
    EXPECT_EQ(editor.lineColor(), Color::black());
}

}  // namespace
}  // namespace rivurazi::ui
