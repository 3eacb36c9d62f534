#pragma once
// Ruby composition: a call whose text carries inline readings, while the RB
// table is on.
//
// The base text (the text without its readings, ruby_split.h) is composed as
// the call itself: in the call's own frame, so that its results, its page
// and tier flow and the latches of a first flowing call are the call's. Then,
// unless the call only measures, every reading with a base is composed by a
// nested call (core/nested_call.h) as a small caption above its base
// (horizontal) or in a column to its right (vertical), read off the base
// cells as placed. Afterwards the call record is the caller's again, but for
// the page and tier its flow reached. An ideographic space is never removed
// under the trimming code Y here: the readings' bases must stay where the
// caller put them.
namespace kumi::engine {

class Engine;

// Composes the engine's current call, its text already taken in, with ruby
// and returns true; returns false, having done nothing, when the RB table is
// off or the call is one the engine makes itself (its readings are set as
// plain text). `composeBase` composes an intaken text as the call asks
// (names, size reduction, plain text).
bool composeWithRuby(Engine& engine, void (*composeBase)(Engine&));

}  // namespace kumi::engine
