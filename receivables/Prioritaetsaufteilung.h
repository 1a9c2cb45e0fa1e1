#pragma once
#include <array>

namespace domv {

// The split of a payment that differs from the amount due over the payment
// kinds 1 to 8 of an open item (index 0 unused), by the priorities of the
// house's kinds (VORAUSZ.PRIOR, 1 the first). "Abweichende Zahlung aufteilen"
// (TZPriorDlg) shows it; the payment receipt and the booking dialog run it
// silently.
class Prioritaetsaufteilung {
public:
    using Betraege = std::array<double, 9>;
    using Prioritaeten = std::array<int, 9>;

    // An overpayment (payment above the amount due) keeps `betraege` and adds the
    // surplus to the kind of the best priority among those that carry an amount
    // (kind 1 when none does). Any other payment replaces `betraege`: the kinds
    // are settled up to their open amount in the order of priority, then the
    // kinds without a priority in kind order; what is left after every kind goes
    // to the kind of the first priority, so the split always ends.
    static void SplitPayment(Betraege& betraege, const Betraege& offen, const Prioritaeten& prioritaet,
                             double soll, double zahlung);

    // The kind of the first priority (kind 1 when no kind has one).
    static int ErstePrioritaet(const Prioritaeten& prioritaet);
};

}
