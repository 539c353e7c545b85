/*
 * Follows one attempt through match events and per-tick checks, and turns its result into a JSON
 * line and back. The event handlers only note the first outcome and raise counters; AfterTick
 * copies that outcome into the result, so Over turns true there and not inside an event. Once the
 * result has an end, AfterTick changes nothing more.
 */
#include "autoplay/attempt.h"

#include <nlohmann/json.hpp>

#include "match/presentation/touch_controller.h"
#include "match/table/coin.h"
#include "match/table/table.h"

namespace autoplay {

// Without possession, the first call still starts the count at `now`, so an attempt that opens
// with a loose ball gets the full limit. With a limit of 60 and the ball last held at 10, the call
// at 70 locks, and later possession does not unlock it.
void SoftLockWatch::Observe(double now, bool possession) {
    if (possession || !lastHeld_) lastHeld_ = now;
    loose_ = now - *lastHeld_;
    if (loose_ >= limit_) locked_ = true;
}

const char* AttemptResult::Name(End end) {
    switch (end) {
        case End::Won:
            return "won";
        case End::Lost:
            return "lost";
        case End::SoftLock:
            return "softlock";
        case End::TooLong:
            return "toolong";
        default:
            return "running";
    }
}

std::string AttemptResult::ToJson() const {
    nlohmann::ordered_json j;
    j["attempt"] = Name(end);
    j["level"] = level + 1;  // the level number, as levels.csv and the HUD count
    j["kicks"] = kicks;
    j["coins"] = coins;
    j["resets"] = resets;
    // Kept to milliseconds: 12.34567 is written as 12.346.
    j["seconds"] = std::round(seconds * 1000) / 1000;
    return j.dump();
}

std::optional<AttemptResult> AttemptResult::FromJson(std::string_view line) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in nullopt.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("attempt") || !j["attempt"].is_string()) return std::nullopt;
    AttemptResult r;
    const std::string name = j["attempt"].get<std::string>();
    bool known = false;
    for (End e : {End::Running, End::Won, End::Lost, End::SoftLock, End::TooLong})
        if (name == Name(e)) {
            r.end = e;
            known = true;
        }
    if (!known) return std::nullopt;
    // A key that is absent or not a number leaves the field as it was.
    auto number = [&j](const char* key, auto& out) {
        if (j.contains(key) && j[key].is_number()) out = j[key].get<std::decay_t<decltype(out)>>();
    };
    number("level", r.level);
    r.level -= 1;
    number("kicks", r.kicks);
    number("coins", r.coins);
    number("resets", r.resets);
    number("seconds", r.seconds);
    return r;
}

AttemptWatch::AttemptWatch(double softLockAfter, double longest)
    : softLock_(softLockAfter), longest_(longest) {
    auto decide = [this](AttemptResult::End end, int level) {
        // The first outcome wins; a later event changes neither the end nor its level.
        if (decided_) return;
        decided_ = end;
        decidedLevel_ = level;
    };
    complete_ = Table::EvComplete.Subscribe([decide](int level) { decide(AttemptResult::End::Won, level); });
    failed_ = Table::EvFailed.Subscribe([decide](int level) { decide(AttemptResult::End::Lost, level); });
    kick_ = TouchController::EvKick.Subscribe([this](float) {
        if (!decided_) ++result_.kicks;
    });
    coin_ = Coin::EvBallTouch.Subscribe([this](Coin*) {
        if (!decided_) ++result_.coins;
    });
}

void AttemptWatch::AfterTick(double now, const Table* table) {
    if (Over()) return;
    if (!start_) start_ = now;
    result_.seconds = now - *start_;
    if (table) result_.level = table->LevelId();
    // Checked before the time rules, so an outcome reported in the very tick a limit runs out
    // still counts as won or lost.
    if (decided_) {
        result_.end = *decided_;
        result_.level = decidedLevel_;
        return;
    }
    softLock_.Observe(now, table && table->Possession());
    if (softLock_.Locked())
        result_.end = AttemptResult::End::SoftLock;
    else if (result_.seconds >= longest_)
        result_.end = AttemptResult::End::TooLong;
}

}  // namespace autoplay
