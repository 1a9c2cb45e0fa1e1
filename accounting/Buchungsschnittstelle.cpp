#include "accounting/Buchungsschnittstelle.h"
#include "core/db/Database.h"

namespace domv {

namespace {
// The fixed accounts of house 0 and the creditors keep house 0 on their side.
int hausDerSeite(int onr, int konto, int klasse)
{
    return (klasse == 71 || konto == 98000 || konto == 99990) ? 0 : onr;
}

QVariant bankOderNull(int bank)
{
    return bank == -1 ? QVariant() : QVariant(bank);
}
}

Buchungsschnittstelle Buchungsschnittstelle::fuer(Database& db)
{
    Buchungsschnittstelle b;
    b.InsertBuchung = [&db](const Buchungszeile& z) {
        const int bnr = int(db.genId(QStringLiteral("BUCHUNG_BNR_GEN"), 1));
        db.execute(QStringLiteral(
                       "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BANKNRSOLL, "
                       "BANKNRHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, NICHTUMLEGEN, BRENNSTMENGE, GN) "
                       "values (:BNR, :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :BANKNRSOLL, "
                       ":BANKNRHABEN, :DATUM, :WDATUM, :BETRAG, :MWST, :TEXT, :NICHTUMLEGEN, 0, 0)"),
                   {{QStringLiteral("BNR"), bnr},
                    {QStringLiteral("ONRSOLL"), hausDerSeite(z.onr, z.kSoll, z.klasseSoll)},
                    {QStringLiteral("ONRHABEN"), hausDerSeite(z.onr, z.kHaben, z.klasseHaben)},
                    {QStringLiteral("KSOLL"), z.kSoll},
                    {QStringLiteral("KHABEN"), z.kHaben},
                    {QStringLiteral("ARTSOLL"), z.klasseSoll},
                    {QStringLiteral("ARTHABEN"), z.klasseHaben},
                    {QStringLiteral("BANKNRSOLL"), bankOderNull(z.bankNrSoll)},
                    {QStringLiteral("BANKNRHABEN"), bankOderNull(z.bankNrHaben)},
                    {QStringLiteral("DATUM"), z.datum},
                    {QStringLiteral("WDATUM"), z.wdatum},
                    {QStringLiteral("BETRAG"), z.betrag},
                    {QStringLiteral("MWST"), z.mwst},
                    {QStringLiteral("TEXT"), z.text.trimmed().left(70)},
                    {QStringLiteral("NICHTUMLEGEN"), z.nichtUmlegen ? QStringLiteral("J") : QStringLiteral("N")}});
        return bnr;
    };
    b.BuchungLoeschen = [&db](int bnr, double) {
        return db.execute(QStringLiteral("delete from BUCHUNG where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}}) > 0;
    };
    return b;
}

}
