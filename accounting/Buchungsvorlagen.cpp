/*
 * Stores booking dialog entries as templates in BUCHVORL, along with their §35a shares in
 * HDBUCH_VORL, and lists, loads and deletes them. A save runs from speicherbar through anlegen,
 * whose returned number then links the shares written by hdAnlegen. Whether KONTOSTRH is null
 * separates single-entry from double-entry templates, and both writing and listing depend on it.
 */
#include "accounting/Buchungsvorlagen.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv {

const QString Buchungsvorlagen::kMsgNichtSpeicherbar =
    QStringLiteral("Diese Buchung kann nicht als Vorlage gespeichert werden. Bitte geben Sie zuerst Konto und Text ein.");
const QString Buchungsvorlagen::kFrageHD = QStringLiteral("Möchten Sie die §35a Beträge auch in die Vorlage speichern?");

QString Buchungsvorlagen::gespeichertMeldung()
{
    return QStringLiteral("Buchung wurde in die Liste der Vorlagen gespeichert.\n\n"
                          "Hinweis: Für regelmässige Buchungen verwenden Sie bitte den Zahlungsplaner.\n");
}

// Text of blanks alone counts as missing, and -1 stands for no account. In single entry KontoHaben
// is not looked at.
bool Buchungsvorlagen::speicherbar(const VorlageEintrag& e)
{
    if (e.Text.trimmed().isEmpty() || e.KontoSoll == -1)
        return false;
    return !e.Doppelt || e.KontoHaben != -1;
}

int Buchungsvorlagen::anlegen(Dataset& ds, const VorlageEintrag& e)
{
    if (!ds.isOpen()) {
        // An empty selection: only the new row is needed.
        ds.setSelectSql(QStringLiteral("select * from BUCHVORL where NR = -1"));
        // The dataset may still hold parameters from listeOeffnen that this statement does not
        // have.
        ds.clearParams();
        ds.open();
    }
    // The number is drawn before the insert, so it can be returned for the shares without reading
    // the row back.
    const int nr = int(ds.database().genId(QStringLiteral("BUCHVORL_NR_GEN")));
    ds.append();
    ds.setValue(QStringLiteral("NR"), nr);
    ds.setValue(QStringLiteral("TEXT"), e.Text.trimmed().left(70));
    ds.setValue(QStringLiteral("KONTOSTR"), e.KontoStr.trimmed().left(8));
    // Left unset in single entry, because listeOeffnen finds those templates by the null. Even an
    // empty string here would put the template among the double-entry ones.
    if (e.Doppelt)
        ds.setValue(QStringLiteral("KONTOSTRH"), e.KontoStrH.trimmed().left(8));
    ds.setValue(QStringLiteral("MWST"), Money::Round2(e.Mwst));
    // An amount of 0 is stored as null, meaning a template without an amount.
    ds.setValue(QStringLiteral("BETRAG"), e.Betrag != 0.0 ? QVariant(Money::Round2(e.Betrag)) : QVariant());
    ds.setValue(QStringLiteral("EIN"), e.Einnahme ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setValue(QStringLiteral("ONR"), e.Haus);
    ds.post();
    return nr;
}

void Buchungsvorlagen::hdAnlegen(Database& db, int nrVorl, const HDAnteile& a)
{
    for (int art = 1; art <= 4; ++art) {
        // A kind without an amount gets no row, so its text, total and material are not stored
        // either.
        if (a.betrag[size_t(art)] == 0.0)
            continue;
        // Only kinds 3 and 4 carry a total and a material part; kinds 1 and 2 store 0, and hdLaden
        // does not read these columns for them.
        const bool mitGesamt = art >= 3;
        db.execute(QStringLiteral("insert into HDBUCH_VORL (ART, BETRAG, BETRAG_GES, BETRAG_MATERIAL, NR_VORL, TEXT) "
                                  "values (:ART, :BETRAG, :BETRAG_GES, :BETRAG_MATERIAL, :NR_VORL, :TEXT)"),
                   {{QStringLiteral("ART"), art},
                    {QStringLiteral("BETRAG"), Money::Round2(a.betrag[size_t(art)])},
                    {QStringLiteral("BETRAG_GES"), mitGesamt ? Money::Round2(a.gesamt[size_t(art)]) : 0.0},
                    {QStringLiteral("BETRAG_MATERIAL"), mitGesamt ? Money::Round2(a.material[size_t(art)]) : 0.0},
                    {QStringLiteral("NR_VORL"), nrVorl},
                    {QStringLiteral("TEXT"), a.text[size_t(art)].left(50)}});
    }
}

void Buchungsvorlagen::hdErsetzen(Database& db, int nrVorl, const HDAnteile& a)
{
    // The old rows must go first, or the kinds would appear twice. If no share has an amount, the
    // template ends up with none. Both steps belong in one transaction, since a commit between
    // them could leave the template without shares.
    db.execute(QStringLiteral("delete from HDBUCH_VORL where NR_VORL = :NR"), {{QStringLiteral("NR"), nrVorl}});
    hdAnlegen(db, nrVorl, a);
}

// Kinds without a row keep the defaults of HDAnteile.
HDAnteile Buchungsvorlagen::hdLaden(Database& db, int nrVorl)
{
    HDAnteile a;
    Query q(db, QStringLiteral("select ART, BETRAG, TEXT, BETRAG_GES, BETRAG_MATERIAL from HDBUCH_VORL where NR_VORL = :NR order by ART"));
    q.bind(QStringLiteral("NR"), nrVorl);
    q.exec();
    while (q.next()) {
        const int art = q.value(0).toInt();
        // The kind is used as an array index, so a stored value outside 1 to 4 is skipped.
        if (art < 1 || art > 4)
            continue;
        a.betrag[size_t(art)] = q.value(1).toDouble();
        a.text[size_t(art)] = q.value(2).toString();
        if (art >= 3) {
            a.gesamt[size_t(art)] = q.value(3).toDouble();
            a.material[size_t(art)] = q.value(4).toDouble();
        }
    }
    return a;
}

void Buchungsvorlagen::listeOeffnen(Dataset& ds, const VorlagenFilter& f)
{
    QString sql = QStringLiteral("select * from BUCHVORL where ");
    sql += f.Doppelt ? QStringLiteral("KONTOSTRH IS NOT NULL") : QStringLiteral("EIN = :BEIN and KONTOSTRH IS NULL");
    // House 0 is a filter of its own, matching templates saved with Haus 0; only a negative number
    // lists all houses.
    if (f.Haus >= 0)
        sql += QStringLiteral(" and ONR = :ONR");
    ds.close();
    ds.clearParams();
    ds.setSelectSql(sql);
    // Each parameter is set under the same condition that put it into the statement, so the two
    // tests must be changed together.
    if (!f.Doppelt)
        ds.setParam(QStringLiteral("BEIN"), f.Einnahme ? QStringLiteral("J") : QStringLiteral("N"));
    if (f.Haus >= 0)
        ds.setParam(QStringLiteral("ONR"), f.Haus);
    ds.open();
}

void Buchungsvorlagen::loeschen(Database& db, int nr)
{
    // The shares go with it (foreign key on delete cascade).
    db.execute(QStringLiteral("delete from BUCHVORL where NR = :NR"), {{QStringLiteral("NR"), nr}});
}

int Buchungsvorlagen::auswahlart(bool doppelt, const QString& ein)
{
    if (doppelt)
        return 0;
    // Only "N" selects 2; an empty or unknown mark counts as income and gives 6.
    return ein.trimmed() != QLatin1String("N") ? 6 : 2;
}

bool Buchungsvorlagen::hdMoeglich(int klasseS, int klasseH, bool doppelt)
{
    // The credit class counts in double entry only: classes 5 and 1 give true there, but false in
    // single entry.
    return klasseS == 1 || (doppelt && klasseH == 1);
}

}
