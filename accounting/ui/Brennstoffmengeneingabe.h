#pragma once
#include <QString>
#include <optional>

namespace domv {

// The interface the fuel-quantity dialog "Brennstoffmenge" (TBrennMDlg of the
// heating costs) offers the booking dialog for a posting on the fuel-cost
// account; the dialog that registers as "TBrennMDlg" in Begleitdialoge implements it.
class Brennstoffmengeneingabe {
public:
    virtual ~Brennstoffmengeneingabe() = default;
    // Shows the unit and "Betrag: 1.234,00 EUR" and asks the quantity; a preset
    // (the stored quantity of a changed posting) replaces what the field shows,
    // without one the quantity typed last is shown again. The quantity after
    // "&Speichern" (0 for an empty field: an advance payment), nothing when cancelled.
    virtual std::optional<double> brennstoffmengeErfassen(const QString& einheit, const QString& betragText,
                                                          std::optional<double> vorgabe) = 0;
};

}
