// Random pupil sessions at the real window, from fixed seeds: whatever the pupil does, what
// the trainer says and what it saves must agree with a teacher's report (see PupilSession.h
// for what is checked). A failing session is shrunk to a short script, printed as a row
// for the table of SavedAlgorithmTest.cpp.
//
// LITRION_PUPIL_SESSIONS sets how many sessions run in all (`make sessions` runs 100 000).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <random>

#include "PupilSession.h"

namespace {

using pupil::Script;

constexpr int Shards = 8;
#if defined(__SANITIZE_ADDRESS__)
// Ten times slower there, where the sessions look for faults of memory more than of sense.
constexpr long DefaultSessions = 400;
#else
constexpr long DefaultSessions = 2400;
#endif

long sessionCount()
{
    if (const char* text = std::getenv("LITRION_PUPIL_SESSIONS"))
        return std::max(1L, std::atol(text));
    return DefaultSessions;
}

// One random session: a task first, then a mix of what a pupil does.
Script randomScript(std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    static const char* const Moves[] = {"FillAAction", "FillBAction", "FillCAction", "EmptyAAction", "EmptyBAction",
        "EmptyCAction", "AtoBAction", "AtoCAction", "BtoAAction", "BtoCAction", "CtoAAction", "CtoBAction"};
    const auto task = [&] { return std::string("task:") + pupil::Tasks[below(std::size(pupil::Tasks))].name; };
    struct Kind {
        int weight;
        std::function<void(Script&)> add;
    };
    int saves = 0;
    const std::vector<Kind> kinds = {
        {40, [&](Script& s) { s.push_back(Moves[below(std::size(Moves))]); }},
        {8, [&](Script& s) { s.push_back("UndoAction"); }},
        {4, [&](Script& s) { s.push_back("RedoAction"); }},
        {3, [&](Script& s) { s.push_back("ResetAction"); }},
        {6, [&](Script& s) { s.push_back(task()); }},
        {4, [&](Script& s) { s.push_back("save:" + std::to_string(saves++)); }},
        {3, [&](Script& s) {
             if (saves > 0)
                 s.push_back("load:" + std::to_string(below(static_cast<std::size_t>(saves))));
         }},
        {6, [&](Script& s) {
             for (std::size_t i = below(4) + 1; i > 0; --i)
                 s.push_back("StepAction");
         }},
        {4, [&](Script& s) { s.push_back("RunProgramAction"); }},
        {5, [&](Script& s) { s.push_back("HintAction"); }},
        {2, [&](Script& s) { s.push_back("look"); }},
        {3, [&](Script& s) { s.push_back("solution"); }},
        {2, [&](Script& s) { s.push_back("goal:" + std::to_string(below(4) + 1)); }},
        {1, [&](Script& s) { s.push_back("goal:none"); }},
    };
    int total = 0;
    for (const Kind& kind : kinds)
        total += kind.weight;
    Script script{task()};
    const std::size_t length = 5 + below(36);
    while (script.size() < length) {
        int pick = static_cast<int>(below(static_cast<std::size_t>(total)));
        for (const Kind& kind : kinds) {
            if (pick < kind.weight) {
                kind.add(script);
                break;
            }
            pick -= kind.weight;
        }
    }
    return script;
}

// The whole session at a window of its own; the fault found, if any.
std::optional<std::string> faultOf(const Script& script)
{
    TempFiles files;
    FakeDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return "the window did not show";
    pupil::Watch watch(form, dialogs, files);
    for (const std::string& step : script) {
        watch.step(step);
        if (watch.fault)
            return watch.fault;
    }
    watch.finish();
    return watch.fault;
}

// A shorter script that still fails: chunks, then single steps, left out while it does.
Script shrunk(Script script)
{
    int tries = 0;
    for (std::size_t chunk = script.size() / 2; chunk >= 1 && tries < 400; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= script.size() && tries < 400;) {
            Script shorter = script;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            ++tries;
            if (!shorter.empty() && faultOf(shorter))
                script = std::move(shorter);
            else
                at += chunk;
        }
    }
    return script;
}

class PupilSessions : public ::testing::TestWithParam<int> {};

TEST_P(PupilSessions, AgreeWithTheTeachersReport)
{
    const long sessions = sessionCount();
    for (long n = GetParam(); n < sessions; n += Shards) {
        const std::uint64_t seed = 0x5EED0000u + static_cast<std::uint64_t>(n);
        const Script script = randomScript(seed);
        if (const std::optional<std::string> fault = faultOf(script)) {
            const Script shortest = shrunk(script);
            const std::optional<std::string> why = faultOf(shortest);
            TempFiles files;
            FakeDialogs dialogs;
            TForm1 form(&dialogs);
            form.show();
            pupil::Watch watch(form, dialogs, files);
            for (const std::string& step : shortest)
                watch.step(step);
            const bool solved = pupil::successOf(dialogs.messages.isEmpty() ? QString() : dialogs.messages.back()).has_value();
            const std::string task = form.session().taskOrigin().empty()
                ? std::string()
                : QFileInfo(QString::fromStdString(form.session().taskOrigin())).fileName().toStdString();
            FAIL() << "seed " << seed << ": " << *fault << "\nshrunk to " << shortest.size() << " steps: "
                   << why.value_or("(passes alone)") << "\n    SessionCase{\"seed " << seed << "\", "
                   << pupil::scriptText(shortest) << ",\n                \"" << task << "\", "
                   << (solved ? "true" : "false") << "},";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trainer, PupilSessions, ::testing::Range(0, Shards),
    [](const ::testing::TestParamInfo<int>& info) { return "shard" + std::to_string(info.param); });

} // namespace
