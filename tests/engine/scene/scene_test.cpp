/*
 * Runs small scenes in a sandbox, advances them by counted frames and compares what happened with
 * an exact list. The witness components write a line to one shared journal whenever the engine
 * calls them, and TakeJournal reads and empties it, so each check sees only what came since the
 * last one. Order is therefore tested as strictly as content. Other tests build objects from data
 * and compare the resulting tree, its references or the message of the error thrown.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/fields.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using Journal = std::vector<std::string>;

// Emptying the journal in the same move matters: the checks compare it whole, so entries left over
// from an earlier step would fail the next.
Journal TakeJournal() {
    return std::exchange(Shared<Journal>(), {});
}

// A component that does nothing by itself. Its fields cover the kinds of data a scene can set: a
// reference, a number, a list and a handler.
class Witness : public Component {
public:
    Ref<Object> target;
    int count = 0;
    std::vector<float> weights;
    Handler onPress;

    // The names given here are the ones scene files use. HANDLER makes Ring available to data such
    // as onPress, while the other methods can't be named there.
    void Describe(Fields& fields) override {
        FIELD(target);
        FIELD(count);
        FIELD(weights);
        FIELD(onPress);
        HANDLER(Ring);
    }
    void Note(const std::string& what) { Shared<Journal>().push_back(Owner().Name() + " " + what); }
    void Ring() { Note("rings"); }

    // The callback is taken by value because a coroutine keeps its value parameters for as long as
    // it lives, whereas a reference could dangle after the first wait. The first step runs at once
    // inside StartRoutine, before any frame.
    Routine Run(std::function<void()> secondStep) {
        Note("step 1");
        co_await NextFrame();
        secondStep();
        Note("step 2");
        co_await NextFrame();
        Note("step 3");
    }
    Routine Sleep(float seconds) {
        co_await Seconds(seconds);
        Note("wakes");
    }
    // Waits on routines of its own kind, to show that an outer routine goes on only when the inner
    // one has ended.
    Routine SleepTwice() {
        co_await Sleep(0.5f);
        co_await Sleep(0.5f);
    }
};
REGISTER_COMPONENT(Witness);

// Journals each turn of a component's life. Being a Witness, it is also what Get<Witness>() finds
// on its object.
class LifeWitness : public Witness {
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER_COMPONENT(LifeWitness);

class FrameWitness : public Witness {
    // Waits before its first note, so the frame that starts it shows no "routine". It never ends
    // by itself.
    Routine Loop() {
        while (true) {
            co_await NextFrame();
            Note("routine");
            co_await EndOfFrame();
            Note("end");
        }
    }
    void OnStart() override { StartRoutine(Loop()); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnAnimate() override { Note("animate"); }
    void AfterFrame() override { Note("after"); }
};
REGISTER_COMPONENT(FrameWitness);

TEST(Scene, CreatesEverythingThenStartsEverythingInFileOrder) {
    test::Sandbox box;
    box.Load(R"(
        - {name: A, LifeWitness: {}, children: [{name: Off, active: false, LifeWitness: {}}]}
        - {name: Disabled, LifeWitness: {enabled: false}}
        - {name: B, LifeWitness: {}})");
    box.Frames();
    // Every create and enable comes before the first start. An inactive object isn't even created,
    // while a disabled component is created but neither enabled nor started.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A create", "A enable", "Disabled create", "B create", "B enable", "A start", "B start"));

    // Activation creates and enables at once, but start waits for a frame. A goes off before that
    // frame comes, so Off is started only after A returns, and A itself isn't started a second
    // time.
    box["A/Off"].SetActive(true);
    box["A"].SetActive(false);
    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("Off create", "Off enable", "A disable", "Off disable"));

    box["A"].SetActive(true);
    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("A enable", "Off enable", "Off start"));
}

TEST(Scene, RunsThePhasesInOrderWithFiftyPhysicsStepsASecond) {
    test::Sandbox box;
    box.Load("- {name: A, FrameWitness: {}}");
    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("A frame", "A animate", "A after"));
    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("A physics", "A frame", "A routine", "A animate", "A after", "A end"));
    // 600 frames are ten seconds, hence 500 physics steps; the other notes are ignored.
    box.Frames(600);
    EXPECT_THAT(TakeJournal(), testing::Contains("A physics").Times(500));
}

TEST(Scene, DestroysAtTheEndOfTheFrameAndLeavesReferencesAbsent) {
    test::Sandbox box;
    box.Load("- {name: A, children: [{name: B, LifeWitness: {}}]}");
    const Ref<Witness> witness = box["A/B"].Get<Witness>();
    Event<> bell;
    bell.Add(witness.Get(), &Witness::Ring);
    // Destroyed before its first frame, B still lives through that frame: it is started, and only
    // then disabled and destroyed. Until then the reference holds.
    box["A"].Destroy();
    EXPECT_TRUE(witness);

    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("B create", "B enable", "B start", "B disable", "B destroy"));
    // New components may take over the memory of the destroyed one. Neither the old reference nor
    // the event may mistake one of them for their former target.
    for (int i = 0; i < 4; ++i) Object::Create("Reuses the slot").Add<Witness>();
    EXPECT_FALSE(witness);
    bell.Raise();
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST(Scene, LoadsOverSeveralFramesAndKeepsSurvivors) {
    test::Sandbox box;
    box.Write("scenes/Next.yaml", "- {name: New}");
    box.Load("[{name: Stays}, {name: Goes}]");
    box["Stays"].KeepAcrossScenes();
    LoadScene("Next");
    box.Frames();
    // While loading, the old scene stays whole and nothing of the new one can be found; the
    // exchange happens in one go.
    EXPECT_TRUE(IsLoadingScene() && FindObject("Goes") && !FindObject("New"));
    box.Frames(2);
    EXPECT_TRUE(!IsLoadingScene() && FindObject("Stays") && FindObject("New") && !FindObject("Goes"));
}

// Names, fields and what they point at, of a tree, in order.
std::string Outline(const Object& object) {
    // Counts and targets follow the name in brackets: "Inner (3 -)" has count 3 and no target. An
    // object without a Witness gives its name alone.
    std::string outline = object.Name();
    if (const Witness* witness = object.Get<Witness>()) {
        outline += fmt::format(" ({} {})", witness->count, witness->target ? witness->target->Path() : "-");
    }
    for (const Object* child : object.Children()) outline += " [" + Outline(*child) + "]";
    return outline;
}

// A loading screen builds the next scene a part a frame: references forward and back, names repeated as siblings,
// a later line that changes an object made earlier and checks come out as when it is built at once.
TEST(Scene, BuiltAPartAtATimeComesOutAsBuiltAtOnce) {
    test::Sandbox box;
    const Data scene = Data::Parse(R"(
        - {name: A, Witness: {target: C/Inner}, children: [{name: Inner, Witness: {count: 1}}]}
        - {name: Twin, Witness: {target: A}}
        - {name: Twin, Witness: {count: 2}}
        - {name: C, children: [{name: Inner, Witness: {target: A/Inner}}]}
        - {name: A/Inner, Witness: {count: 3}})",
                                   "scene.yaml");
    const Object& atOnce = ObjectBuilder().BuildScene(scene);
    ObjectBuilder builder;
    // Starts at 1 because the loop counts only the calls that returned null, not the last one that
    // returned the scene. With five entries in the file, more than five calls prove the work was
    // really split.
    int calls = 1;
    const Object* inParts = nullptr;
    while (!(inParts = builder.BuildScene(scene, 1))) ++calls;
    EXPECT_GT(calls, 5);
    EXPECT_EQ(Outline(*inParts), Outline(atOnce));
    EXPECT_THAT(
        Outline(atOnce),
        testing::EndsWith("[A (0 /C/Inner) [Inner (3 -)]] [Twin (0 /A)] [Twin (2 -)] [C [Inner (0 /A/Inner)]]"));

    // Even with 0 each call has to get something done, or this loop would never end. The missing
    // target must surface from one of the partial calls as an error.
    ObjectBuilder failing;
    const Data unfit = Data::Parse("[{name: A}, {name: B, Witness: {target: Nowhere}}]", "unfit.yaml");
    EXPECT_THAT(
        [&] {
            while (!failing.BuildScene(unfit, 0)) {
            }
        },
        ThrowsMessage<DataError>(HasSubstr("Nowhere")));
}

TEST(Scene, ABuiltSceneWaitsUntilItIsReadyWhileItsProgressOnlyGrows) {
    test::Sandbox box;
    box.Write("scenes/Next.yaml", "- {name: New}");
    box.Load("[{name: Old}]");
    // Ready in three calls, with a step back on the way.
    const std::vector<float> answers{0.5f, 0.25f, 1};
    std::size_t asked = 0;
    SetSceneReadiness([&](const Object& scene) {
        EXPECT_EQ(scene.Children().at(0)->Name(), "New") << "it is told of the scene that waits";
        // Calls beyond the third would be answered with 1 again, so the index stays in range,
        // while asked goes on counting and would betray them below.
        return answers.at(std::min(asked++, answers.size() - 1));
    });
    LoadScene("Next");
    std::vector<float> progress;
    while (IsLoadingScene()) {
        box.Frames();
        progress.push_back(SceneLoadProgress());
    }
    EXPECT_EQ(asked, 3);
    // The answer fell from 0.5 to 0.25, so the reported progress has to hold its highest value.
    // Equal neighbours count as sorted.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_TRUE(FindObject("New") && !FindObject("Old"));
}

TEST(Events, RunOverASnapshotAndAreRemovedOneAtATime) {
    test::Sandbox box;
    Witness& witness = Object::Create("A").Add<Witness>();
    Event<> event;
    // This listener runs first and removes one of the two Rings. The first raise still calls both,
    // as it works from the list as it stood; the second finds one left and removes it too; the
    // third has none to call and none to remove.
    event.Add([&] { event.Remove(&witness, &Witness::Ring); });
    event.Add(&witness, &Witness::Ring);
    event.Add(&witness, &Witness::Ring);
    for (const std::size_t rings : {2, 1, 0}) {
        event.Raise();
        EXPECT_EQ(TakeJournal().size(), rings);
    }
}

TEST(Routines, FinishTheRunningStepHoweverTheyAreStopped) {
    using Stop = void (*)(Witness&, RoutineHandle);
    // Each function is called from within the routine's own second step, so the routine is stopped
    // while it runs. The flag says whether that keeps step 3 from happening. Deactivating the
    // object ends routines even if it is active again at once; disabling the component does not.
    const std::pair<Stop, bool> cases[] = {
        {[](Witness& w, RoutineHandle) { w.StopRoutine("Run"); }, true},
        {[](Witness&, RoutineHandle handle) { handle.Stop(); }, true},
        {[](Witness& w, RoutineHandle) { w.StopAllRoutines(); }, true},
        {[](Witness& w, RoutineHandle) { w.Owner().SetActive(false), w.Owner().SetActive(true); }, true},
        {[](Witness& w, RoutineHandle) { w.Owner().Destroy(); }, true},
        {[](Witness& w, RoutineHandle) { w.StopRoutine("Other"); }, false},
        {[](Witness& w, RoutineHandle) { w.SetEnabled(false); }, false},
    };
    for (const auto& [stop, ends] : cases) {
        test::Sandbox box;
        Witness& witness = Object::Create("A").Add<Witness>();
        // Declared before the routine exists because the callback refers to it. The callback runs
        // only in a later frame, when the handle has been assigned.
        RoutineHandle handle;
        handle = witness.StartRoutine(witness.Run([&, stop = stop] { stop(witness, handle); }), "Run");
        EXPECT_THAT(TakeJournal(), ElementsAre("A step 1"));
        box.Frames(3);
        EXPECT_EQ(TakeJournal(), (ends ? Journal{"A step 2"} : Journal{"A step 2", "A step 3"}));
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(Routines, NestWaitWholeFramesAndDieWithTheirOwnComponent) {
    test::Sandbox box;
    Witness& host = Object::Create("Host").Add<Witness>();
    Witness& guest = Object::Create("Guest").Add<Witness>();
    // The host runs a routine that belongs to the guest. Half a second is 30 frames, so nothing
    // happens after 29.
    host.StartRoutine(guest.SleepTwice());
    box.Frames(29);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    box.Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("Guest wakes"));
    // The host lives on, but the second sleep never reports: a routine also dies with the
    // component whose method it is. 60 frames would have been twice the time it needed.
    guest.Owner().Destroy();
    box.Frames(60);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST(Templates, AreInertAndTheirCopiesPointAtThemselves) {
    test::Sandbox box;
    box.Write("templates/bell.yaml", R"(
        parameters: {count: 1, part: Clapper}
        layer: Item
        LifeWitness: {count: $count, target: $part, weights: [1, 2]}
        children: [{name: $part, Witness: {onPress: ...Ring}}])");
    // Builds on bell: count is passed as a parameter, the list of weights replaces the old one
    // instead of adding to it, and the child named Clapper is changed, not added again.
    box.Write("templates/big_bell.yaml", R"(
        template: bell
        with: {count: 7}
        LifeWitness: {weights: [3]}
        children: [{name: Clapper, position: [0, 2, 0]}])");
    const Template bell = Template::Load("big_bell");
    box.Frames();
    EXPECT_EQ(bell->Get<Witness>()->count, 7);
    // Frames have run, yet the template's own LifeWitness was neither created nor started.
    EXPECT_THAT(TakeJournal(), IsEmpty());

    const Object& copy = Instantiate(*bell, {1, 0, 0}, Euler({90, 0, 0}));
    const Witness& witness = *copy.Get<Witness>();
    ASSERT_EQ(witness.target, copy.Child("Clapper"));
    EXPECT_THAT(witness.weights, ElementsAre(3));
    EXPECT_EQ(witness.target->Layer(), copy.Layer());
    // A pitch of 90 degrees turns up into forward, so the clapper's (0, 2, 0) becomes (0, 0, 2),
    // and the copy's position adds 1 to x.
    EXPECT_LT(glm::distance(witness.target->Position(), Vec3(1, 0, 2)), 1e-5f);
    EXPECT_EQ(witness.target->Get<Witness>()->onPress.Target(), &witness);
    // No frame has run since the copy was made, so there is no start yet.
    EXPECT_THAT(TakeJournal(), ElementsAre("big_bell create", "big_bell enable"));
}

TEST(Templates, NamedForLaterAreReadAtTheirFirstUseOnly) {
    test::Sandbox box;
    box.Write("templates/bell.yaml", "Witness: {count: 3}");
    box.Write("templates/cracked.yaml", "Witness: {cuont: 3}");
    const Template bell = Template::FromDataWhenUsed(Data::Scalar("bell"));
    const Template cracked = Template::FromDataWhenUsed(Data::Scalar("cracked"));
    EXPECT_TRUE(bell && cracked);
    // Changed after the template was named but before its first use: reading 5 below proves that
    // the file wasn't read earlier.
    box.Write("templates/bell.yaml", "Witness: {count: 5}");

    EXPECT_EQ(bell->Get<Witness>()->count, 5);
    const Template copy = bell;
    EXPECT_EQ(&*copy, &*Template::Load("bell"));
    EXPECT_THAT([&] { *cracked; }, ThrowsMessage<DataError>(HasSubstr("cuont")));
    // A missing file is reported at naming already; only faults inside the file wait for the first
    // use.
    EXPECT_THAT([] { Template::FromDataWhenUsed(Data::Scalar("absent")); },
                ThrowsMessage<DataError>(HasSubstr("no template 'absent'")));
}

TEST(SceneFiles, ResolveTheNearestNameAcrossIncludedFiles) {
    test::Sandbox box;
    box.Write("far.yaml", "[{name: Far, children: [{name: Group, children: [{name: Label}]}]}]");
    // Label exists in both files. From A the sibling wins although the included one comes first,
    // and Far/Label finds its target without naming the Group between.
    box.Load(R"(
        - include: far.yaml
        - name: Near
          children:
            - {name: A, Witness: {target: Label}}
            - {name: B, Witness: {target: Far/Label}}
            - {name: Label})");
    EXPECT_EQ(box["Near/A"].Get<Witness>()->target, &box["Near/Label"]);
    EXPECT_EQ(box["Near/B"].Get<Witness>()->target, &box["Far/Group/Label"]);
}

TEST(SceneFiles, NameTheLineAndTheCulprit) {
    const std::pair<const char*, const char*> cases[] = {
        {"Wittness: {}", "Wittness"},
        {"Witness: {cuont: 1}", "cuont"},
        {"Witness: {count: many}", "count"},
        {"Witness: {count: 99999999999}", "count"},
        {"Witness: {target: Nowhere}", "Nowhere"},
        {"Witness: {target: Twin}", "which object 'Twin'"},
        {"Witness: {onPress: OnClickNothing}", "OnClickNothing"},
        {"positon: [0, 0, 0]", "positon"},
        {"tag: Itme", "Itme"},
        {"layer: Grund", "Grund"},
        {"template: absent", "absent"},
        {"children: {include: absent.yaml}", "absent.yaml"},
        {"name: Again", "twice"},
        {"children: [{name: Model/Wheel}]", "no 'Model/Wheel' below 'A'"},
    };
    for (const auto& [line, culprit] : cases) {
        test::Sandbox box;
        const std::string scene = std::string("- {name: Twin}\n- {name: Twin}\n- name: A\n  ") + line;
        EXPECT_THAT([&] { box.Load(scene); },
                    ThrowsMessage<DataError>(AllOf(HasSubstr("scenes/sandbox1.yaml:4:"), HasSubstr(culprit))));
    }
}

// A yaw of 90 turns forward to the right and a pitch of 90 turns it down. Angles read back lie
// within one turn, so -20 comes out as 340 and -30 as 330.
TEST(Space, IsLeftHandedAndReadsAnglesBackInOneTurn) {
    EXPECT_LT(glm::distance(Euler({0, 90, 0}) * kForward, kRight), 1e-5f);
    EXPECT_LT(glm::distance(Euler({90, 0, 0}) * kForward, -kUp), 1e-5f);
    EXPECT_LT(glm::distance(EulerAngles(Euler({-20, -30, 40})), Vec3(340, 330, 40)), 1e-3f);
    EXPECT_LT(AngleBetween(LookRotation({1, -1, 0}), Euler({45, 90, 0})), 0.1f);
}

}  // namespace
}  // namespace engine
