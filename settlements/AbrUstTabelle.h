#pragma once
#include <array>
#include <optional>
#include <vector>

namespace domv {

// The split of the cost accounts over the six VAT columns of an owners'
// settlement, held for one run: per account the VAT percent of its part in
// column 1 to 6 (-1 when it has none) and its net amount at that rate. The
// computation fills it, the cost detail reads it.
class AbrUstTabelle {
public:
    struct Zeile {
        int knr = 0;
        std::array<double, 7> satz{-1, -1, -1, -1, -1, -1, -1}; // columns 1..6 (index 0 unused)
        std::array<double, 7> netto{};                          // columns 1..6
    };

    void leeren() { m_zeilen.clear(); }
    // Adds the account or replaces its row.
    void setzen(const Zeile& z);
    // The row of an account, none when it has no VAT split.
    std::optional<Zeile> zeile(int knr) const;
    int anzahl() const { return int(m_zeilen.size()); }
    const std::vector<Zeile>& zeilen() const { return m_zeilen; }

private:
    std::vector<Zeile> m_zeilen;
};

}
