#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>

namespace domv {

class Database;
class IniFile;
class TVars;

// The rules of "Manuelle Sollstellung" (TManSollDlg): a single debit position of
// a tenant or owner posted by hand over the payment kinds, or a credit or arrear
// of an older settlement made elsewhere (G/N), with the payout order of a credit.
class ManuelleSollstellung {
public:
    ManuelleSollstellung(Database& db, TVars& vars);

    static const QString kMsgKontoWaehlen;       // "&Sollstellen" without an account
    static const QString kMsgKontoZuerstUeb;     // "&Überweisung erstellen" without an account
    static const QString kMsgKontoZuerst;        // "&Betrag eingeben" without an account
    static const QString kMsgBetrag;
    static const QString kMsgNurGuthaben;
    static const QString kFrageWeitere;
    static const QString kMsgNichtGebucht;       // the content of the run-failure dialog

    // The posting-text prefixes of the two sides: [Voreinstellungen] BSOLLTEXT and
    // ESOLLTEXT of "DOMV.INI", both "G/N" in the G/N mode.
    struct Praefixe {
        QString bewohner = QStringLiteral("Miete");
        QString eigentuemer = QStringLiteral("Hausgeld");
        static Praefixe laden(const IniFile& ini, bool gn);
    };

    // The mode captions: the tab and the amount's label.
    static QString tabTitel(bool gn);
    static QString betragTitel(bool gn, const QString& geldsymbol);
    // The owner prefix: in a pure owners' association, or for an owner account.
    static bool eigentuemerText(int knr, int bsonst) { return bsonst == 1 || knr > 200000; }
    // Prefix + the account's name part of the picker's text ("B.001.00 Maier" ->
    // " Maier", from the ninth character on).
    static QString buchungstext(const QString& praefix, const QString& kontoText);
    // In the G/N mode a tenant's amount is one sum typed directly.
    static bool betragDirekt(bool gn, int knr) { return gn && knr >= 0 && knr < 200000; }
    // The posting date proposed: the settings' due day (0 read as 1) in today's month.
    static QDate vorschlagsDatum(int solltag, const QDate& heute);
    // The account a follow-up view opens: the chosen one, else the unit's tenant
    // account (its owner account in a pure owners' association).
    static int folgeKonto(int knr, int bsonst, int aktEnr);
    static int wohnung(int knr) { return (knr % 100000) / 100; }

    // The refusals of "&Sollstellen" and of "&Überweisung erstellen"; empty when it may go on.
    static QString buchenPruefen(int knr, double betrag);
    static QString ueberweisungPruefen(int knr, double betrag);

    // The bank a credit is paid from: the house's LEVBANKNR; an owner's credit in a
    // house of both kinds from LEVBANKNR2. -1 when none is set.
    static int zahlerBank(Database& db, int onr, int knr);
    // The prepared row of the transfer editor: house, account, the amount without
    // its sign and the posting text as purpose.
    static QVariantMap auftragWerte(int onr, int knr, double betrag, const QString& text);
    // The payee's kind for LoadPersonBank: 1 owner, 3 tenant.
    static int empfaengerArt(int knr) { return knr > 199999 ? 1 : 3; }

    struct Eingabe {
        int onr = 0;
        int knr = -1;
        int sevknr = 0;                  // special-property account, posted when above 300000
        bool gn = false;
        std::array<double, 9> betraege{}; // [1..8] per payment kind (the split)
        double betrag = 0.0;             // the total (G/N of a tenant: the typed sum)
        QString text;
        QDate datum;
        int auftrag = -1;                // ANR of the payout order prepared, -1 none
    };
    // Posts the debit position with bank -1 (bank, direct-debit and VAT flags from
    // the account) and links a prepared payout order to it, as one unit of work:
    // a failure undoes both and passes on. Returns the open item's booking number.
    int buchen(const Eingabe& e);

private:
    Database& m_db;
    TVars& m_vars;
};

}
