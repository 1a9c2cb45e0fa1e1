#pragma once
#include "core/db/Dataset.h"

#include <QString>

namespace domv {

// One special-property contract being created or edited: the defaults of a new
// contract, the choice of house, unit and owner, the display lines of the
// editor, the checks before saving and the save itself. The editor's controls
// write straight into the row of `vertrag`; this class never touches widgets.
class SEVVertragsdaten {
public:
    explicit SEVVertragsdaten(Database& db);

    // Tree nodes in their order; the checks name the node to show.
    enum Knoten : int {
        KnotenVertrag = 0,
        KnotenVerarbeitung = 1,
        KnotenMietgutschrift = 2,
        KnotenVerwalterverguetung = 3,
        KnotenHausgeld = 4,
        KnotenSonderruecklage = 5,
        KnotenKonten = 6,
        KnotenBankverbindungen = 7,
    };

    Dataset vertrag;  // SEVERTRAG, the one contract (SEVIBDataSet of the editor)
    Dataset standard; // SEVERTRAG_STD, the default row

    bool Neu = false;
    int ObjektArt = 0; // OBJEKTE.BSONST of the contract's house
    int ENR = 0;

    // A new row with the defaults, the open dates and, for a given house (> 0),
    // its house-money choice, banks and administrator.
    void neuAnlegen(int onr);
    // The contract in edit state; false when it no longer exists.
    bool bearbeiten(int onr, int sevknr);

    // Pickers of a new contract. Each returns the refusal text, empty when taken.
    QString hausWaehlen(int onr);
    QString einheitWaehlen(int knr);
    // In a rental house the owner person comes from the owner list.
    void eigentuemerPersonSetzen(int eignr);
    // The selection kind of the account picker for the unit: 8 owners, 7 tenants.
    int kontoAuswahlart() const { return ObjektArt == 0 ? 7 : 8; }

    // Display lines (codes 1 to 7 of the editor).
    QString titel() const;
    QString eigentuemerText() const; // "E.001.00 Müller Hans, EG links"
    QString hausZeile() const;
    QString einheitZeile() const;
    QString eigentuemerZeile(); // also writes EIGNR from the holding in a house with owners
    QString verwalterZeile() const;
    QString garantiegeberZeile() const;
    struct Bankzeile {
        QString text;
        bool unvollstaendig = false;
    };
    Bankzeile eigentuemerBank() const;
    Bankzeile verwalterBank() const;
    Bankzeile wegBank() const;
    Bankzeile sevBank() const;
    static Bankzeile bankzeile(const QString& bank, const QString& konto, const QString& blz, const QString& inhaber);

    // The checks before saving in their order. Frage: the answer Yes/No decides
    // (an incomplete bank); otherwise the message ends the save.
    struct Pruefung {
        QString meldung;
        int knoten = KnotenVertrag;
        bool frage = false;
        bool ok() const { return meldung.isEmpty(); }
    };
    Pruefung pruefen() const;
    // Saves after the checks: open dates, post, and for a new contract the
    // house's sub-accounts and the owner account's mark, all in one unit of
    // work. Returns the failure text, empty when saved.
    QString speichern();
    // The contract's terms become the defaults of every new contract.
    void alsStandardSpeichern();
    // Cancels the row's changes.
    void verwerfen();

    // Rate position whose value is 19 % (the default VAT choice), 1-based.
    static int standardMwstPosition();

    static const QString kMsgWegHaus;
    static const QString kMsgAusgezogen;
    static const QString kMsgBereitsVertrag;
    static const QString kMsgMietshaus;
    static const QString kMsgStandard;
    static const QString kMsgBankUnvollstaendig;
    static const QString kMsgZuerstAuswaehlen;

private:
    QVariant objektFeld(const QString& feld) const;
    Database& m_db;
};

}
