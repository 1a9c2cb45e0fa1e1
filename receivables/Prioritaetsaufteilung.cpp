#include "receivables/Prioritaetsaufteilung.h"

#include <cstddef>
#include <vector>

namespace domv {

namespace {

bool gueltig(int p)
{
    return p >= 1 && p <= 8;
}

// The best-ranked kind among those `erlaubt` lets through, or 0.
template <typename F>
int besteArt(const Prioritaetsaufteilung::Prioritaeten& prioritaet, F erlaubt)
{
    int beste = 0;
    for (int k = 1; k <= 8; ++k)
        if (gueltig(prioritaet[size_t(k)]) && erlaubt(k)
            && (beste == 0 || prioritaet[size_t(k)] < prioritaet[size_t(beste)]))
            beste = k;
    return beste;
}

}

int Prioritaetsaufteilung::ErstePrioritaet(const Prioritaeten& prioritaet)
{
    const int k = besteArt(prioritaet, [](int) { return true; });
    return k > 0 ? k : 1;
}

void Prioritaetsaufteilung::SplitPayment(Betraege& betraege, const Betraege& offen, const Prioritaeten& prioritaet,
                                         double soll, double zahlung)
{
    if (zahlung > soll) {
        int k = besteArt(prioritaet, [&](int a) { return betraege[size_t(a)] != 0.0; });
        if (k == 0)
            k = 1;
        betraege[size_t(k)] += zahlung - soll;
        return;
    }
    std::vector<int> reihe;
    std::array<bool, 9> frei{};
    frei.fill(true);
    for (int k; (k = besteArt(prioritaet, [&](int a) { return frei[size_t(a)]; })) != 0;) {
        reihe.push_back(k);
        frei[size_t(k)] = false;
    }
    for (int k = 1; k <= 8; ++k)
        if (frei[size_t(k)])
            reihe.push_back(k);

    betraege.fill(0.0);
    double rest = zahlung;
    // The first kind is always taken, so that a payment of 0 or less lands there.
    for (size_t i = 0; i < reihe.size(); ++i) {
        const size_t k = size_t(reihe[i]);
        if (rest >= offen[k]) {
            betraege[k] = offen[k];
            rest -= offen[k];
        } else {
            betraege[k] = rest;
            rest = 0.0;
        }
        if (rest <= 0.0)
            return;
    }
    betraege[size_t(ErstePrioritaet(prioritaet))] += rest;
}

}
