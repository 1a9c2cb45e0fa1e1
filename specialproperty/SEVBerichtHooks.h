#pragma once
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace domv {

// What every print of the special-property window hands its layouts: the
// window's print switches and page state, and the contract data as the contract
// editor showed it last (the editor fills this, not its widgets).
struct SEVDruckStand {
    // The window.
    bool NurEinKonto = false;     // a settlement whose rows carry one account number
    bool AltSaldoDrucken = false; // the statement prints its carried-forward balance
    QString LblObjektText, LblWohnungText, LblEigentuemerText;
    int KopfONR = -1, KopfSEVKNR = -1; // contract of the last header band seen
    int SeitenNr = 0;
    QString Ort;  // Ort2Edit
    QDate Heute;  // HeuteMEdit

    // The contract editor.
    struct Zahlungsart {
        bool sichtbar = false;
        bool angekreuzt = false;
        QString text;
    };
    int Mietgutschrift = 0; // 0 paid rent, 1 debited rent, 2 fixed amount, 3 none
    std::array<Zahlungsart, 8> MietZahlungsarten{};
    std::array<Zahlungsart, 8> VerwZahlungsarten{};
    int GarantieArt = 0; // 0 none, 1 guaranteed rent, 2 minimum rent guarantee
    QString MieteQm;     // text of the rate per m²
    QString GeldLabel;   // its unit, currency + "/m²"
    QString FlaecheLabel = QStringLiteral("Fläche holen aus:");
    QString Umlageschluessel;
    QString Garantiegeber;
    QString Verwalter;
    bool MwstBerechnen = false;
    QString MwstSatz; // text of the rate choice, "19,00"
    QString Unterdeckung;
    QString BankEigentuemer, BankVerwalter, BankWEG, BankSEV;

    // The counterparty of the current item of a transfer or direct-debit list
    // (holder, bank name, bank code, account); unset: the band keeps its texts.
    std::function<std::array<QString, 4>(report::Report&)> Gegenpartei;
};

// The state the window's prints share (one window at a time).
SEVDruckStand& sevDruckStand();

// The hooks that fill a loaded layout of the special-property window: report
// texts, contract data, the settlement's header band and the counterparty band
// of the payment lists. Labels and bands a layout lacks are skipped. The
// header state is reset at the start of each run.
report::ReportBinder sevBerichtBinder(SEVDruckStand& stand, report::ReportBinder daten = {});
void sevBerichtAnwenden(report::Report& report, SEVDruckStand& stand);

}
