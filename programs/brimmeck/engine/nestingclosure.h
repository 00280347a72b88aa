#pragma once
// The nesting relations a user selects, checked and closed under
// implication: if A is nested under B and B under C, A is nested under C.
// Factors are given by number; the messages name them by `names`.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brimmeck {

struct NestingClosure {
    enum class Outcome {
        Closed,
        // Two selected statements nest two factors under each other.
        OneWay,
        // The hierarchy implies a factor nested under one nested under it.
        Contradiction,
    };
    Outcome outcome = Outcome::Closed;
    // The selected statements in their order, then the implied ones in the
    // order they were derived, each once.
    std::vector<NestingStatement> relations;
    // The refusal's title and text, for the outcomes other than Closed.
    QString title;
    QString message;
};

// Checks the selected statements and closes them. Each pass derives, for
// every ordered pair of known relations g, h with h's nested factor being
// g's nesting factor, g's nested factor under h's nesting factor; the
// closure ends when a pass derives no more than the one before (every
// derivation counted, repeats included), whose relations are then dropped.
// After each pass the derived relations are checked against the known ones
// for a pair nesting two factors under each other; a closed set is checked
// once more as a whole, so that a ring of any length is refused.
NestingClosure CloseNestings(const std::vector<NestingStatement>& selected,
                             const QStringList& names);

}  // namespace brimmeck
