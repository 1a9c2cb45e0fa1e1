#pragma once
// Shared by the files of Buchungsroutinen only.
#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace domv::buchung {

inline const QString kTitelNutzerwechsel = QStringLiteral("Individuelle Nutzerwechselgebühr. Bitte Wohnung auswählen.");

bool zwischen(int v, int von, int bis);
// The value, or NULL when it is the value that means "nothing given".
QVariant wennNicht(int v, int nichts);

// What SOLLBUCH_GET_ART_MWST says of a debtor account.
struct ArtMwst {
    int MwstSatz = -1;
    QString IsLastschr;
    QString IsGewerblich;
    int GKonto = -1;
};

// Heating marks of an account of a house.
struct Heizung {
    QString Einheit;
    bool Brennstoff = false;     // fuel account: ask for the quantity
    bool Nutzerwechsel = false;  // user-change fee: ask for the unit bearing it
    // From a row "HeizExtern, HeizEinh, BHEIZ, IHEIZEXT, IHEIZK".
    static Heizung aus(const Query& q);
};

// The columns of one new BUCHUNG row; NULL where nothing is written.
struct Satz {
    QVariant BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, BELEGNR,
        KAUSZUGNR, KAUSZUGBLATT, OPNR, OPBETRAG, SPLITNR, ARTOP, KNROP, MWSTOP, LBNR, LASTBANK, LASTERZEUGT, MAHNSTUFE,
        ZZDATUM, BANKNRSOLL, BANKNRHABEN, BRENNSTMENGE, NICHTUMLEGEN, GN = 0, SEVKNR;
    // The parameters' numbers in q of the columns, in the order of spalten().
    using Positionen = std::array<int, 32>;
    static Positionen positionen(const Query& q);
    void binden(Query& q, const Positionen& positionen) const;
    // Which columns are NULL, one bit each: the insert prepared for that pattern
    // keeps its bound layout, which changes whenever a column turns NULL or back.
    quint32 leereSpalten() const;

private:
    // The columns in the order of the insert's parameters.
    std::array<const QVariant*, 32> spalten() const;
};

// The statements of the posting routines, prepared once per routines object.
struct Statements {
    explicit Statements(Database& db);
    // The insert of a new row. A statement's bound message is laid out anew
    // whenever a column turns NULL or back, so each pattern of NULL columns
    // (a bank on the debit or the credit side, an open item or none) keeps
    // its own prepared insert.
    struct Insert {
        quint32 maske;
        std::unique_ptr<Query> query;
        Satz::Positionen positionen;
    };
    Insert& insert(const Satz& s);
    Database& db;
    std::vector<Insert> inserts;
    Query neueBnr;
    Query splitAnlegen;
    Query opMindern;
    Query opSplitMindern;
    Query artMwst;
    Query opMwst;
    Query heizung;
    Query nwgAnlegen;
};

// The current row of q by column name.
QVariantMap alsMap(const Query& q);
// The booking BNR with all its columns (empty when there is none).
QVariantMap zeileLesen(Database& db, int BNR);

}
