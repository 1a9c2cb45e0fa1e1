#pragma once
#include <QString>
#include <QVariant>

namespace domv {

class Dataset;

// What the house dialog links to: its administrator, its technical contact and
// the owner of a rented house.
namespace HausVerknuepfungen {

extern const QString kMsgNurEinVerwalter;

// The house's empty VAT number, tax office and tax number are taken from the
// administrator's row; a value the house has stays.
struct Steuerdaten {
    QVariant ustid, finanzamt, steuernummer;
};
void steuerdatenUebernehmen(Dataset& haus, const Steuerdaten& verwalter);

}
}
