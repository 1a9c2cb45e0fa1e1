/*
 * Holds one contract row for editing, together with the stored defaults for new contracts.
 * neuAnlegen or bearbeiten brings the row into edit state, the choosing methods fill in house,
 * unit and owner, and the line and bank methods turn the stored numbers into display text by
 * looking them up. pruefen reports the first gap and speichern writes the row; the caller has to
 * run them in that order, because speichern does not check. ObjektArt, ENR and Neu are kept beside
 * the row and must follow each change of house, unit or contract.
 */
#include "specialproperty/SEVVertragsdaten.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"

#include <QLoggingCategory>
#include <cmath>

namespace domv {

Q_LOGGING_CATEGORY(lcSEVVertrag, "domvira.specialproperty.vertrag")

const QString SEVVertragsdaten::kMsgWegHaus = QStringLiteral(
    "Sie haben ein WEG-Haus ausgewählt. Eine Sondereigentumsverwaltung kann nur für ein Mietshaus oder eine gemischte "
    "Miet- und WEG-Verwaltung (siehe Register Verwaltung -> Gruppe Haus -> Schalter Daten) durchgeführt werden. Bitte ein "
    "anderes Objekt auswählen.");
const QString SEVVertragsdaten::kMsgAusgezogen =
    QStringLiteral("Es dürfen keine ausgezogenen Bewohner/Eigentümer ausgewählt werden. Bitte ändern Sie Ihre Auswahl!");
const QString SEVVertragsdaten::kMsgBereitsVertrag =
    QStringLiteral("Für dieses Objekt, Wohnung und Eigentümer ist bereits ein Vertrag angelegt. Bitte eine andere Wohnung "
                   "auswählen. Speichern nicht möglich.");
const QString SEVVertragsdaten::kMsgMietshaus =
    QStringLiteral("Das Objekt ist ein Mietshaus. Diese Auswahl ist nicht möglich. Wenn Sie auch der WEG-Verwalter sind, "
                   "stellen Sie in Register Verwaltung -> Gruppe Haus -> Schalter Daten die Verwaltung auf Miet- && WEG um.");
const QString SEVVertragsdaten::kMsgStandard =
    QStringLiteral("Die Daten dieses Vertrags wurden als Standard gespeichert und werden bei Neuanlage eines SE-Vertrags "
                   "automatisch vorbelegt.");
const QString SEVVertragsdaten::kMsgBankUnvollstaendig =
    QStringLiteral("Eine Bankverbindung ist unvollständig. Dies kann im Zahlungsverkehr zu Fehlern führen.\nMöchten Sie die "
                   "Bankverbindungen bearbeiten?");
const QString SEVVertragsdaten::kMsgZuerstAuswaehlen = QStringLiteral("Bitte zuerst Objekt, Wohnung und Eigentümer auswählen.");

namespace {

const QString kUnbekannt = QStringLiteral("????");

// Amounts under half a cent count as empty, so 0.004 is empty and 0.01 is not. The sign plays no
// part, as the absolute value is compared.
bool leerOderNull(const QVariant& v)
{
    return v.isNull() || std::fabs(v.toDouble()) < 0.005;
}

// The columns the defaults and the contract share; the keys stay the contract's.
QStringList gemeinsameSpalten(const Dataset& von, const Dataset& nach)
{
    QStringList r;
    // A column that exists in only one of the two tables is skipped, so copying still works when
    // their structures differ.
    for (const QString& f : von.fieldNames())
        if (f != QLatin1String("ONR") && f != QLatin1String("SEVKNR") && nach.hasField(f))
            r << f;
    return r;
}

// Pads with zeros to three digits: 7 becomes 007. Longer numbers are not cut, 1234 stays 1234.
QString dreistellig(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

}

// vertrag is selected by key parameters that are set before each open. standard has a fixed
// select: the row with house 0 and contract 0 holds the one set of defaults.
SEVVertragsdaten::SEVVertragsdaten(Database& db)
    : vertrag(db, QStringLiteral("SEVIBDataSet"), QStringLiteral("select * from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"),
              QStringLiteral("SEVERTRAG"), {QStringLiteral("ONR"), QStringLiteral("SEVKNR")})
    , standard(db, QStringLiteral("SEVStandardIBDataSet"), QStringLiteral("select * from SEVERTRAG_STD where ONR=0 and SEVKNR=0"),
               QStringLiteral("SEVERTRAG_STD"), {QStringLiteral("ONR"), QStringLiteral("SEVKNR")})
    , m_db(db)
{
}

// Finds the position of the rate 0.19 in the program's tax table, positions 1 to 8. If the table
// is not loaded or no rate matches, position 1 is returned, so the result can be used as an index
// without a check.
int SEVVertragsdaten::standardMwstPosition()
{
    if (!Vars)
        return 1;
    for (int i = 1; i <= 8; ++i)
        if (std::fabs(Vars->MwStSatz[i] - 0.19) < 0.0001)
            return i;
    return 1;
}

// A column name cannot be a bound parameter and is put into the SQL text, so feld must be a fixed
// column name of OBJEKTE and not entered text. The house is the one currently set in the row.
QVariant SEVVertragsdaten::objektFeld(const QString& feld) const
{
    return m_db.scalar(QStringLiteral("select %1 from OBJEKTE where ONR=:ONR").arg(feld),
                       {{QStringLiteral("ONR"), vertrag.value(QStringLiteral("ONR"))}});
}

// Fills the new row in layers, later ones overwriting earlier ones: stored defaults, then the open
// date range, then the values of the house. Without a house (onr of 0 or less) it stops after the
// dates, and hausWaehlen supplies the rest later.
void SEVVertragsdaten::neuAnlegen(int onr)
{
    Neu = true;
    ObjektArt = 0;
    ENR = 0;
    vertrag.close();
    // The key -1/-1 opens the dataset for its columns without loading a contract, so that a row
    // can be appended.
    vertrag.setParam(QStringLiteral("ONR"), -1);
    vertrag.setParam(QStringLiteral("SEVKNR"), -1);
    vertrag.open();
    vertrag.append();
    try {
        // Closing and opening again reads defaults that were saved since the last use. With no
        // defaults row the new contract simply stays blank.
        standard.close();
        standard.open();
        if (!standard.isEmpty())
            for (const QString& f : gemeinsameSpalten(standard, vertrag))
                vertrag.setValue(f, standard.value(f));
    } catch (const DbError& e) {
        // The defaults copied so far stay; the contract can be filled by hand.
        qCWarning(lcSEVVertrag) << "Vorgaben nicht gelesen:" << e.message();
    }
    // Set after the defaults on purpose: the defaults row also carries the dates of the contract
    // it was made from.
    vertrag.setValue(QStringLiteral("DATUMVON"), SEVRegeln::offenerBeginn());
    vertrag.setValue(QStringLiteral("DATUMBIS"), SEVRegeln::offenesEnde());
    if (onr <= 0)
        return;
    vertrag.setValue(QStringLiteral("ONR"), onr);
    ObjektArt = TVars::GetObjektArt(onr, m_db);
    // HGWEG 0 is the value under which SEVVerbuchung::HausgeldWEGAusgleichen pays the owner's open
    // items, so it is preset only for houses of kind 2.
    vertrag.setValue(QStringLiteral("HGWEG"), ObjektArt == 2 ? 0 : 1);
    Query q(m_db, QStringLiteral("select LEVBANKNR, LEVBANKNR2, VERWNR from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (q.next()) {
        // The second bank number of the house becomes the house-money account for kind 2 only; for
        // other kinds HGBANKNR keeps what the defaults supplied.
        if (ObjektArt == 2)
            vertrag.setValue(QStringLiteral("HGBANKNR"), q.value(QStringLiteral("LEVBANKNR2")));
        vertrag.setValue(QStringLiteral("SEVBANKNR"), q.value(QStringLiteral("LEVBANKNR")));
        vertrag.setValue(QStringLiteral("VERWNR"), q.value(QStringLiteral("VERWNR")));
    }
}

// Returns false when the contract no longer exists. In that case ObjektArt and ENR still belong to
// the contract shown before, so the caller should not go on with them.
bool SEVVertragsdaten::bearbeiten(int onr, int sevknr)
{
    Neu = false;
    vertrag.close();
    vertrag.setParam(QStringLiteral("ONR"), onr);
    vertrag.setParam(QStringLiteral("SEVKNR"), sevknr);
    vertrag.open();
    if (vertrag.isEmpty())
        return false;
    ObjektArt = TVars::GetObjektArt(onr, m_db);
    ENR = SEVRegeln::einheitDesVertrags(sevknr);
    // A fee rule for vacancy of 2 no longer exists; it reads as a percentage.
    vertrag.edit();
    // Changes only the row being edited; the database keeps the 2 until the contract is saved.
    if (vertrag.value(QStringLiteral("VERWPROZARTLS")).toInt() == 2)
        vertrag.setValue(QStringLiteral("VERWPROZARTLS"), 0);
    return true;
}

// Returns an empty string on success and the message to show otherwise. Choosing the same house
// again changes nothing, so the unit and owner already picked survive.
QString SEVVertragsdaten::hausWaehlen(int onr)
{
    if (onr <= 0 || vertrag.value(QStringLiteral("ONR")).toInt() == onr)
        return {};
    // The kind is tested before the row is touched, so a refused house leaves the previous choice
    // complete.
    const int art = TVars::GetObjektArt(onr, m_db);
    if (art == 1)
        return kMsgWegHaus;
    vertrag.setValue(QStringLiteral("ONR"), onr);
    // Unit, owner account and owner belong to the old house and are cleared. pruefen then insists
    // on a new choice before the contract can pass.
    for (const char* f : {"SEVKNR", "EIGKNR", "EIGNR"})
        vertrag.setValue(QLatin1String(f), QVariant());
    ENR = 0;
    ObjektArt = art;
    if (art == 0) {
        vertrag.setValue(QStringLiteral("HGWEG"), 1);
    } else {
        Query q(m_db, QStringLiteral("select LEVBANKNR, LEVBANKNR2, VERWNR from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (q.next()) {
            vertrag.setValue(QStringLiteral("HGBANKNR"), q.value(QStringLiteral("LEVBANKNR2")));
            vertrag.setValue(QStringLiteral("SEVBANKNR"), q.value(QStringLiteral("LEVBANKNR")));
            vertrag.setValue(QStringLiteral("VERWNR"), q.value(QStringLiteral("VERWNR")));
        }
    }
    return {};
}

// Derives contract and owner account from the account picked. Account 200300 gives owner 200300
// and contract 300300; account 100300, below 200000, gives owner 200300 and contract 300300 too.
// Both mean unit 3, which the list in SEVVertraege computes as (300300 - 300000) / 100.
QString SEVVertragsdaten::einheitWaehlen(int knr)
{
    // The last two digits are 00 for accepted accounts; 200301 is refused as moved out, before
    // anything is set.
    if (knr % 100 != 0)
        return kMsgAusgezogen;
    if (knr >= 200000) {
        vertrag.setValue(QStringLiteral("EIGKNR"), knr);
        vertrag.setValue(QStringLiteral("SEVKNR"), knr + 100000);
        // The owner is looked up from the owner account. If there is none, EIGNR ends up NULL and
        // pruefen asks for an owner.
        vertrag.setValue(QStringLiteral("EIGNR"),
                         m_db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=:ONR and KNR=:KNR"),
                                     {{QStringLiteral("ONR"), vertrag.value(QStringLiteral("ONR"))}, {QStringLiteral("KNR"), knr}}));
    } else {
        // No owner is looked up in this branch; EIGNR keeps its value until
        // eigentuemerPersonSetzen sets it.
        vertrag.setValue(QStringLiteral("EIGKNR"), knr + 100000);
        vertrag.setValue(QStringLiteral("SEVKNR"), knr + 200000);
    }
    ENR = SEVRegeln::einheitDesVertrags(vertrag.value(QStringLiteral("SEVKNR")).toInt());
    return {};
}

// A number of 0 or less leaves the owner chosen before in place.
void SEVVertragsdaten::eigentuemerPersonSetzen(int eignr)
{
    if (eignr > 0)
        vertrag.setValue(QStringLiteral("EIGNR"), eignr);
}

// Looks the house up each time, so the line follows the row. The prompt to choose appears both
// when no house is set and when the house is not found.
QString SEVVertragsdaten::hausZeile() const
{
    const QVariant onr = vertrag.value(QStringLiteral("ONR"));
    if (onr.isNull())
        return QStringLiteral(" Bitte auswählen...");
    Query q(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return QStringLiteral(" Bitte auswählen...");
    return dreistellig(onr.toInt()) + QStringLiteral(" - ") + q.value(QStringLiteral("OBEZ")).toString() + QStringLiteral(", ")
        + q.value(QStringLiteral("OSTRASSE")).toString() + QStringLiteral(", ") + q.value(QStringLiteral("OPLZORT")).toString();
}

// The unit number comes from SEVKNR and not from ENR, so the line depends on the row alone. A unit
// without a WOHNUNG row still shows its number, as in "003 - ".
QString SEVVertragsdaten::einheitZeile() const
{
    if (vertrag.isNull(QStringLiteral("SEVKNR")))
        return QStringLiteral("Bitte auswählen...");
    const int enr = SEVRegeln::einheitDesVertrags(vertrag.value(QStringLiteral("SEVKNR")).toInt());
    const QVariant ebez = m_db.scalar(QStringLiteral("select EBEZ from WOHNUNG where ONR=:ONR and ENR=:ENR"),
                                      {{QStringLiteral("ONR"), vertrag.value(QStringLiteral("ONR"))}, {QStringLiteral("ENR"), enr}});
    return dreistellig(enr) + QStringLiteral(" - ") + ebez.toString();
}

// Not const, because it can write to the row: outside houses of kind 0 the owner recorded for the
// owner account takes precedence over the EIGNR stored in the contract.
QString SEVVertragsdaten::eigentuemerZeile()
{
    if (ObjektArt != 0 && !vertrag.isNull(QStringLiteral("EIGKNR"))) {
        const QVariant eignr = m_db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=:ONR and KNR=:KNR"),
                                           {{QStringLiteral("ONR"), vertrag.value(QStringLiteral("ONR"))},
                                            {QStringLiteral("KNR"), vertrag.value(QStringLiteral("EIGKNR"))}});
        // Compared first, so displaying an unchanged owner does not write to the row. Without an
        // owner for the account, the stored one stays.
        if (!eignr.isNull() && eignr != vertrag.value(QStringLiteral("EIGNR")))
            vertrag.setValue(QStringLiteral("EIGNR"), eignr);
    }
    if (vertrag.isNull(QStringLiteral("EIGNR")))
        return QStringLiteral("Bitte auswählen...");
    Query q(m_db, QStringLiteral("select ENAME, EVNAME, ESTR, EPLZORT, ETEL1 from EIGADR where EIGNR=:N"));
    q.bind(QStringLiteral("N"), vertrag.value(QStringLiteral("EIGNR")));
    q.exec();
    if (!q.next())
        return QStringLiteral("Bitte auswählen...");
    return q.value(QStringLiteral("ENAME")).toString() + u' ' + q.value(QStringLiteral("EVNAME")).toString() + QStringLiteral(", ")
        + q.value(QStringLiteral("ESTR")).toString() + QStringLiteral(", ") + q.value(QStringLiteral("EPLZORT")).toString()
        + QStringLiteral(", Tel.") + q.value(QStringLiteral("ETEL1")).toString();
}

QString SEVVertragsdaten::titel() const
{
    // A new contract may have no unit or owner yet, so its title is built without looking anything
    // up.
    if (Neu)
        return QStringLiteral("Neuer Vertrag");
    return TVars::KNRToStr(vertrag.value(QStringLiteral("SEVKNR")).toInt()) + u' ' + eigentuemerText() + QStringLiteral(" (Objekt: ")
        + dreistellig(vertrag.value(QStringLiteral("ONR")).toInt()) + u')';
}

// Produces for one contract the text that the list select in SEVVertraege builds on the server. A
// change in the format has to be made in both places, or the search no longer finds what is
// displayed.
QString SEVVertragsdaten::eigentuemerText() const
{
    const int sevknr = vertrag.value(QStringLiteral("SEVKNR")).toInt();
    Query q(m_db, QStringLiteral("select ENAME, EVNAME from EIGADR where EIGNR=:N"));
    q.bind(QStringLiteral("N"), vertrag.value(QStringLiteral("EIGNR")));
    q.exec();
    QString name, vorname;
    if (q.next()) {
        name = q.value(QStringLiteral("ENAME")).toString();
        vorname = q.value(QStringLiteral("EVNAME")).toString();
    }
    const QVariant ebez = m_db.scalar(QStringLiteral("select EBEZ from WOHNUNG where ONR=:ONR and ENR=:ENR"),
                                      {{QStringLiteral("ONR"), vertrag.value(QStringLiteral("ONR"))},
                                       {QStringLiteral("ENR"), SEVRegeln::einheitDesVertrags(sevknr)}});
    return SEVRegeln::eigentuemerText(vertrag.value(QStringLiteral("EIGKNR")), name, vorname, ebez.toString());
}

// Shows the prompt both for a NULL administrator number and for a number that has no row any more.
QString SEVVertragsdaten::verwalterZeile() const
{
    if (vertrag.isNull(QStringLiteral("VERWNR")))
        return QStringLiteral("Bitte auswählen...");
    Query q(m_db, QStringLiteral("select VERWNAME, VERWFIRMA, LOGINNAME from VERWALTER where NR=:NR"));
    q.bind(QStringLiteral("NR"), vertrag.value(QStringLiteral("VERWNR")));
    q.exec();
    if (!q.next())
        return QStringLiteral("Bitte auswählen...");
    return q.value(QStringLiteral("VERWNAME")).toString() + u' ' + q.value(QStringLiteral("VERWFIRMA")).toString()
        + QStringLiteral(" <") + q.value(QStringLiteral("LOGINNAME")).toString() + u'>';
}

QString SEVVertragsdaten::garantiegeberZeile() const
{
    if (vertrag.isNull(QStringLiteral("GARANTIEGEBER_NR")))
        return QStringLiteral("Bitte auswählen...");
    Query q(m_db, QStringLiteral("select NAME, STRASSE, PLZ, ORT, TEL2 from LIEFERAN where KNR=:KNR"));
    q.bind(QStringLiteral("KNR"), vertrag.value(QStringLiteral("GARANTIEGEBER_NR")));
    q.exec();
    if (!q.next())
        return QStringLiteral("Bitte auswählen...");
    QString s = q.value(QStringLiteral("NAME")).toString() + QStringLiteral(", ") + q.value(QStringLiteral("STRASSE")).toString()
        + QStringLiteral(", ") + q.value(QStringLiteral("PLZ")).toString() + u' ' + q.value(QStringLiteral("ORT")).toString();
    // The phone label appears only when there is a number; blanks alone count as none.
    const QString tel = q.value(QStringLiteral("TEL2")).toString().trimmed();
    if (!tel.isEmpty())
        s += QStringLiteral(" Tel.(ge): ") + tel;
    return s;
}

SEVVertragsdaten::Bankzeile SEVVertragsdaten::bankzeile(const QString& bank, const QString& konto, const QString& blz,
                                                        const QString& inhaber)
{
    Bankzeile z;
    if (!bank.trimmed().isEmpty())
        z.text = bank.trimmed() + QStringLiteral(", ");
    z.text += QStringLiteral("Konto: ") + (konto.trimmed().isEmpty() ? kUnbekannt : konto.trimmed()) + QStringLiteral(", ");
    z.text += QStringLiteral(" BLZ: ") + (blz.trimmed().isEmpty() ? kUnbekannt : blz.trimmed());
    z.text += QStringLiteral(" , Kontoinhaber: ") + inhaber.trimmed();
    // Only account and bank code count as required; a missing bank name or holder does not make
    // the connection incomplete.
    z.unvollstaendig = konto.trimmed().isEmpty() || blz.trimmed().isEmpty();
    return z;
}

// With no owner chosen or none found, the line holds the prompt and is marked incomplete, so
// pruefen reports it like a missing account.
SEVVertragsdaten::Bankzeile SEVVertragsdaten::eigentuemerBank() const
{
    Query q(m_db, QStringLiteral("select ENAME, EVNAME, EKONTOINH, EBLZ, EKONTO, EBANK from EIGADR where EIGNR=:N"));
    q.bind(QStringLiteral("N"), vertrag.value(QStringLiteral("EIGNR")));
    q.exec();
    if (vertrag.isNull(QStringLiteral("EIGNR")) || !q.next())
        return {QStringLiteral("Bitte auswählen..."), true};
    // A holder is stored only when it differs from the person; a blank one is replaced by the
    // owner's own name.
    QString inhaber = q.value(QStringLiteral("EKONTOINH")).toString().trimmed();
    if (inhaber.isEmpty())
        inhaber = q.value(QStringLiteral("ENAME")).toString() + u' ' + q.value(QStringLiteral("EVNAME")).toString();
    return bankzeile(q.value(QStringLiteral("EBANK")).toString(), q.value(QStringLiteral("EKONTO")).toString(),
                     q.value(QStringLiteral("EBLZ")).toString(), inhaber);
}

// Follows eigentuemerBank, with the administrator's name and firm standing in for a blank account
// holder.
SEVVertragsdaten::Bankzeile SEVVertragsdaten::verwalterBank() const
{
    Query q(m_db, QStringLiteral("select VERWNAME, VERWFIRMA, KONTOINH, BLZ, KONTO, BANK from VERWALTER where NR=:NR"));
    q.bind(QStringLiteral("NR"), vertrag.value(QStringLiteral("VERWNR")));
    q.exec();
    if (vertrag.isNull(QStringLiteral("VERWNR")) || !q.next())
        return {QStringLiteral("Bitte auswählen..."), true};
    QString inhaber = q.value(QStringLiteral("KONTOINH")).toString().trimmed();
    if (inhaber.isEmpty())
        inhaber = q.value(QStringLiteral("VERWNAME")).toString() + u' ' + q.value(QStringLiteral("VERWFIRMA")).toString();
    return bankzeile(q.value(QStringLiteral("BANK")).toString(), q.value(QStringLiteral("KONTO")).toString(),
                     q.value(QStringLiteral("BLZ")).toString(), inhaber);
}

namespace {

// Serves the accounts kept in BANKEN. The holder is taken as stored, with no substitute. The
// joined name contains "->" even when both parts are empty, so the bank part of the line is always
// present.
SEVVertragsdaten::Bankzeile bestandskonto(Database& db, const QVariant& nr)
{
    if (nr.isNull())
        return {QStringLiteral("Bitte auswählen..."), true};
    Query q(db, QStringLiteral("select KURZBEZ, BEZEICHNUNG, INHABER, KONTO, BLZ from BANKEN where NR=:NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return {QStringLiteral("Bitte auswählen..."), true};
    return SEVVertragsdaten::bankzeile(q.value(QStringLiteral("KURZBEZ")).toString() + QStringLiteral("->")
                                           + q.value(QStringLiteral("BEZEICHNUNG")).toString(),
                                       q.value(QStringLiteral("KONTO")).toString(), q.value(QStringLiteral("BLZ")).toString(),
                                       q.value(QStringLiteral("INHABER")).toString());
}

}

// HGBANKNR is the account that SEVVerbuchung debits when it pays the owner's house money.
SEVVertragsdaten::Bankzeile SEVVertragsdaten::wegBank() const
{
    return bestandskonto(m_db, vertrag.value(QStringLiteral("HGBANKNR")));
}

SEVVertragsdaten::Bankzeile SEVVertragsdaten::sevBank() const
{
    return bestandskonto(m_db, vertrag.value(QStringLiteral("SEVBANKNR")));
}

// Stops at the first finding and returns it with the page where it can be corrected; an empty
// result means nothing was found. House, unit and owner come first because the later checks and
// lookups build on them.
SEVVertragsdaten::Pruefung SEVVertragsdaten::pruefen() const
{
    auto v = [this](const char* f) { return vertrag.value(QLatin1String(f)); };
    if (v("ONR").isNull())
        return {QStringLiteral("Bitte ein Objekt auswählen!"), KnotenVertrag};
    if (v("SEVKNR").isNull())
        return {QStringLiteral("Bitte ein Wohnung auswählen!"), KnotenVertrag};
    if (v("EIGNR").isNull())
        return {QStringLiteral("Bitte einen Eigentümer auswählen!"), KnotenVertrag};
    // The rent calculation decides what is required: 2 needs a fixed amount, 0 and 1 need at least
    // one payment kind. A NULL reads as 0 and so falls under the second rule.
    const int miete = v("MIETBERECHNUNG").toInt();
    if (miete == 2 && leerOderNull(v("MIETFESTBETRAG")))
        return {QStringLiteral("Bitte einen Festbetrag eingeben."), KnotenMietgutschrift};
    // The guarantee is checked apart from the calculation, so a contract with a fixed amount also
    // needs the guaranteed rent per square metre.
    if (v("MIETGARANTIEART").toInt() != 0 && leerOderNull(v("MIETEQM")))
        return {QStringLiteral("Bitte die Garantiemiete pro m² eingeben."), KnotenMietgutschrift};
    if ((miete == 0 || miete == 1) && v("MIETVZARTEN").toInt() == 0)
        return {QStringLiteral("Bitte mindestens eine Zahlungsart anklicken"), KnotenMietgutschrift};
    // The same rule for the administrator's fee: calculations 0 and 1 need a payment kind, others
    // do not.
    const int verw = v("VERWPROZART").toInt();
    if ((verw == 0 || verw == 1) && v("VERWVZARTEN").toInt() == 0)
        return {QStringLiteral("Bitte mindestens eine Zahlungsart anklicken"), KnotenVerwalterverguetung};
    // Comes last, so missing entries are reported before incomplete banks. The third value is set
    // for this finding alone; its text is a question, while the others name an entry that has to
    // be made.
    if (eigentuemerBank().unvollstaendig || verwalterBank().unvollstaendig || wegBank().unvollstaendig || sevBank().unvollstaendig)
        return {kMsgBankUnvollstaendig, KnotenBankverbindungen, true};
    return {};
}

// Returns an empty string when saved and otherwise the message to show; a DbError does not reach
// the caller. The contract row and the changes to KONTEN share one unit of work, so a contract
// cannot be stored without its accounts.
QString SEVVertragsdaten::speichern()
{
    QVariantMap werte; // the row as entered, to restore it when the save is undone
    try {
        // Declared inside the try block, so it is destroyed, and an uncommitted save undone,
        // before the catch block runs and opens the row again.
        UnitOfWork uow(m_db);
        // Missing dates become the open begin and end, so that a saved contract has both ends of
        // its range filled.
        if (vertrag.isNull(QStringLiteral("DATUMBIS")))
            vertrag.setValue(QStringLiteral("DATUMBIS"), SEVRegeln::offenesEnde());
        if (vertrag.isNull(QStringLiteral("DATUMVON")))
            vertrag.setValue(QStringLiteral("DATUMVON"), SEVRegeln::offenerBeginn());
        // The keys are copied out because the dataset is closed before they are needed again for
        // reloading.
        const QVariant onr = vertrag.value(QStringLiteral("ONR"));
        const QVariant eigknr = vertrag.value(QStringLiteral("EIGKNR"));
        const QVariant sevknr = vertrag.value(QStringLiteral("SEVKNR"));
        const bool neu = Neu;
        // Taken before the post and after the dates are filled in, so a restored row has the same
        // content as the one that failed.
        for (const QString& f : vertrag.fieldNames())
            werte.insert(f, vertrag.value(f));
        vertrag.post();
        // Only a new contract touches the accounts; editing an existing one leaves KONTEN alone.
        if (neu) {
            // Account 60 stands for the whole set: if the house has it, the sub-accounts count as
            // created by an earlier contract and none is inserted.
            if (m_db.scalar(QStringLiteral("select KNR from KONTEN where ONR=:ONR and KNR=60"), {{QStringLiteral("ONR"), onr}}).isNull()) {
                for (const SqlParams& k : SEVRegeln::unterkonten(onr.toInt())) {
                    // This werte hides the outer one on purpose of scope: it collects
                    // placeholders, while the outer map must stay intact for the catch block.
                    QStringList spalten, werte;
                    // Column names and placeholders are gathered in the same pass, so they match
                    // by position, and the values are bound under the same names.
                    for (auto it = k.cbegin(); it != k.cend(); ++it) {
                        spalten << it.key();
                        werte << u':' + it.key();
                    }
                    m_db.execute(QStringLiteral("insert into KONTEN (%1) values (%2)").arg(spalten.join(u','), werte.join(u',')), k);
                }
            }
            // Marks the owner account with its contract; SEVVertraege::loeschen removes the mark
            // again.
            m_db.execute(QStringLiteral("update KONTEN set SEVKNR=:SEVKNR where ONR=:ONR and KNR=:KNR"),
                         {{QStringLiteral("SEVKNR"), sevknr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), eigknr}});
        }
        uow.commit();
        // Cleared only after the commit, because the catch block uses Neu to decide between
        // appending and editing.
        Neu = false;
        ENR = SEVRegeln::einheitDesVertrags(sevknr.toInt());
        // Reading the row back shows it as stored and leaves it outside edit state.
        vertrag.close();
        vertrag.setParam(QStringLiteral("ONR"), onr);
        vertrag.setParam(QStringLiteral("SEVKNR"), sevknr);
        vertrag.open();
        return {};
    } catch (const DbError& e) {
        // The unit of work undid the post: the row goes back into its edit state
        // with what the user entered.
        if (!vertrag.isEditing() && !werte.isEmpty()) {
            // Reached when the row had already been posted. If the post itself failed and the row
            // is still being edited, the entries are still there and nothing needs restoring.
            vertrag.close();
            // A new contract goes back to the key -1/-1 as in neuAnlegen; an existing one is
            // loaded again by its own key.
            vertrag.setParam(QStringLiteral("ONR"), Neu ? QVariant(-1) : werte.value(QStringLiteral("ONR")));
            vertrag.setParam(QStringLiteral("SEVKNR"), Neu ? QVariant(-1) : werte.value(QStringLiteral("SEVKNR")));
            vertrag.open();
            // If an existing contract has vanished meanwhile, there is no row to edit, so the
            // entries go into an appended one instead of being lost.
            if (Neu || vertrag.isEmpty())
                vertrag.append();
            else
                vertrag.edit();
            for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                vertrag.setValue(it.key(), it.value());
        }
        // Only the contract's own key means the unit has a contract already.
        if (e.message().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive)
            && e.message().contains(QStringLiteral("SEVERTRAG"), Qt::CaseInsensitive))
            return kMsgBereitsVertrag;
        return QStringLiteral("Fehler: ") + e.message() + QStringLiteral(". Speichern nicht möglich.");
    }
}

// Copies the contract being edited, including entries not saved yet, into the defaults row. Unlike
// speichern it lets a DbError pass to the caller.
void SEVVertragsdaten::alsStandardSpeichern()
{
    UnitOfWork uow(m_db);
    standard.close();
    standard.open();
    // The first use creates the row with key 0/0. The keys are set here because gemeinsameSpalten
    // leaves them out, which also keeps the contract's own key from reaching the defaults.
    if (standard.isEmpty()) {
        standard.append();
        standard.setValue(QStringLiteral("ONR"), 0);
        standard.setValue(QStringLiteral("SEVKNR"), 0);
    } else {
        standard.edit();
    }
    for (const QString& f : gemeinsameSpalten(vertrag, standard))
        standard.setValue(f, vertrag.value(f));
    standard.post();
    uow.commit();
}

// Does nothing when the row is not being edited, as after a successful speichern, so it can be
// called on every closing of the window.
void SEVVertragsdaten::verwerfen()
{
    if (vertrag.isEditing())
        vertrag.cancel();
}

}
