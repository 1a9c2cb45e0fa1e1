#pragma once

#include "accounting/ui/Zahlungsarteneingabe.h"

#include <QDialog>

#include <functional>

namespace domv::test {

// Stands in for the payment-kinds dialog: keeps what it was shown and answers through the script.
class ZahlungsartenAttrappe : public QDialog, public Zahlungsarteneingabe {
public:
    using QDialog::QDialog;
    static inline std::function<bool(Zahlungsartenwerte&)> skript;
    static inline Zahlungsartenwerte gesehen;
    bool zahlungsartenErfassen(Zahlungsartenwerte& w) override
    {
        gesehen = w;
        return skript && skript(w);
    }
};

}
