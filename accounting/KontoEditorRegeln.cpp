/*
 * Carries the account editor's rules without its window: the choice lists, the conversions between
 * list positions and stored codes, the defaults of a new account, the check of the inputs and
 * their transfer to the row. A new row is filled by neuesKontoVorbelegen; on saving,
 * eingabenPruefen is meant to run before schreiben, which does not repeat its checks. The
 * functions that take a Dataset only set fields and leave posting to the caller. The database is
 * only read, for the heating flag, known numbers and duplicates.
 */
#include "accounting/KontoEditorRegeln.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <cmath>

namespace domv::KontoEditorRegeln {

namespace {
// The letters stored in the flag columns; heizExtern compares with the same J.
const QString J = QStringLiteral("J");
const QString N = QStringLiteral("N");

QString jn(bool on) { return on ? J : N; }

// Gives nothing for empty or non-numeric text, so the caller can tell a missing number from one
// that is out of range.
std::optional<int> nummerAus(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong n = t.toLongLong(&ok);
    if (t.isEmpty() || !ok)
        return std::nullopt;
    // Large values are capped before the conversion to int, which could otherwise change them into
    // a plausible number. 12345678 becomes 9999999, which the limit of 99999 in eingabenPruefen
    // then refuses.
    return n > 9999999 ? 9999999 : int(n);
}
}

// Gives 22 numbers: ten from 60000 to 60090 and ten from 60100 to 60190, both in steps of ten,
// plus two single ones. They are text because the refusal message joins them line by line.
QStringList reservierteNummern()
{
    QStringList l;
    for (int k = 60000; k <= 60090; k += 10)
        l << QString::number(k);
    for (int k = 60100; k <= 60190; k += 10)
        l << QString::number(k);
    l << QStringLiteral("98000") << QStringLiteral("99990");
    return l;
}

// Only the exact numbers count: 60010 is reserved, 60011 is not.
bool istReserviert(int knr)
{
    return reservierteNummern().contains(QString::number(knr));
}

// The order is tied to kostenkreisIndex and kostenkreisWert, which translate between these
// positions and KKSTNR.
QStringList kostenkreise(bool bewohnerSeite)
{
    if (bewohnerSeite)
        return {QStringLiteral("Betriebskostenabrechnung"), QStringLiteral("Heizkostenabrechnung"),
                QStringLiteral("Nicht umlagefähig")};
    return {QStringLiteral("Hausgeldabrechnung"), QStringLiteral("Nicht umlagefähig")};
}

// On the resident side the codes 1 to 3 become positions 0 to 2 and anything else means no
// selection. On the other side there are only two entries, so 1 gives 0 and every other non-null
// code gives 1.
int kostenkreisIndex(bool bewohnerSeite, const QVariant& kkstnr)
{
    const int k = kkstnr.toInt();
    if (bewohnerSeite) {
        if (kkstnr.isNull() || k < 1 || k > 3)
            return -1;
        return k - 1;
    }
    if (kkstnr.isNull())
        return -1;
    return k == 1 ? 0 : 1;
}

// The way back from position to code. Position 1 means 2 on the resident side but 3 on the other,
// where the list has no heating entry; no selection gives -1.
int kostenkreisWert(bool bewohnerSeite, int index)
{
    switch (index) {
    case 0: return 1;
    case 1: return bewohnerSeite ? 2 : 3;
    case 2: return 3;
    default: return -1;
    }
}

// Goes through the code because the entry sits at position 2 in one list and at position 1 in the
// other.
bool nichtUmlagefaehig(bool bewohnerSeite, int index)
{
    return kostenkreisWert(bewohnerSeite, index) == 3;
}

// The chosen position itself is what schreiben stores in IHEIZK, so reordering the entries would
// change the meaning of stored accounts.
QStringList heizlisteIntern()
{
    return {QStringLiteral("Nicht benötigt"), QStringLiteral("Heiznebenkosten"), QStringLiteral("Zusatzkosten Heizung"),
            QStringLiteral("Zusatzkosten Warmwasser"), QStringLiteral("Kaltwasserkosten"),
            QStringLiteral("Nutzerwechselgebühr")};
}

QStringList heizlisteExtern()
{
    return {QStringLiteral("Nicht benötigt"), QStringLiteral("Brennstoffkosten"), QStringLiteral("Heiznebenkosten"),
            QStringLiteral("Zusatzkosten Heizung"), QStringLiteral("Zusatzkosten Warmwasser"),
            QStringLiteral("Kaltwasserkosten")};
}

// Translates the stored code into a position of heizlisteExtern. Null, -1 and unknown codes all
// end at 0, "Nicht benötigt".
int heizExternPosition(const QVariant& iheizext)
{
    switch (iheizext.toInt()) {
    case 10: return 1;
    case 20: return 2;
    case 50: return 3;
    case 30: return 4;
    case 40: return 5;
    default: return 0;
    }
}

// Inverse of heizExternPosition. The codes do not rise with the position, since 50 stands at
// position 3 before 30 and 40, so a table is needed instead of a calculation. Position 0 and
// positions outside the list give -1.
int heizExternWert(int position)
{
    static const int werte[] = {-1, 10, 20, 50, 30, 40};
    return position >= 0 && position <= 5 ? werte[position] : -1;
}

QString heizHinweis(bool bewohnerSeite, int position)
{
    if (position == 5)
        return bewohnerSeite ? QStringLiteral("Umlagefähig individuell lt. Wohnung-Daten-Vertrag")
                             : QStringLiteral("Umlagefähig individuell lt. Wohnung-Daten-Zahlungen");
    return QStringLiteral("Uml.-Schl. in Abrechnungen-Heizkosten einstellen");
}

QStringList ustAnteile()
{
    return {QStringLiteral("Nur privat (0% Ust.-Anteil)"), QStringLiteral("Nur gewerblich (100% Ust.-Anteil)"),
            QStringLiteral("Gemischt (Ust.-Anteil lt. Haus-Stammdaten)")};
}

// The first entry of each list is the BKART that neuesKontoVorbelegen sets, so the two texts must
// stay equal.
QStringList bilanzgruppen(bool aktiv)
{
    if (aktiv)
        return {QStringLiteral("Umlaufvermögen"), QStringLiteral("Anlagevermögen"), QStringLiteral("Transitorische Aktiven")};
    return {QStringLiteral("Eigenkapital"), QStringLiteral("Rückstellungen"), QStringLiteral("Fremdkapital"),
            QStringLiteral("kurzfr. Fremdkapital"), QStringLiteral("Transitorische Passiven")};
}

QStringList bemerkungen()
{
    return {QStringLiteral("Mietzahlungen, die Folgemonat (Folgejahr) betreffen"),
            QStringLiteral("Eingetroffene, aber noch unbezahlte Fakturen"), QStringLiteral("Gegenkonto zu den Rückstellungen"),
            QStringLiteral("div. Aufwände, die bekannt, aber noch nicht eingetroffen sind")};
}

// A null flag or a house that isn't found compares unequal to J and counts as false.
bool heizExtern(Database& db, int onr)
{
    return db.scalar(QStringLiteral("select HEIZEXTERN from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}})
               .toString()
        == J;
}

// An empty input is accepted, since the assignment is optional. Text that is not a number gets the
// same refusal as an unknown number, without asking the database.
QString datevPruefen(Database& db, const QString& eingabe)
{
    const QString t = eingabe.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && db.scalar(QStringLiteral("select count(*) from DATEVS04 where KNR=:KNR"), {{QStringLiteral("KNR"), n}}).toInt() > 0)
        return {};
    return QStringLiteral("Die eingegebene DATEV-Kontonummer ") + t
        + QStringLiteral(" ist im DATEV-Kontenrahmen nicht enthalten. Geben Sie  bitte ein anderes Konto ein.");
}

QString anteilPruefen(double prozent)
{
    if (prozent < 0 || prozent > 100)
        return QStringLiteral("Bitte einen Wert zwischen 1 und 100 % eingeben.");
    return {};
}

// Only sets starting values, which schreiben later replaces in part with the user's inputs.
// Classes 1 and 19 get the allocation fields, the others a balance sheet group instead.
void neuesKontoVorbelegen(Dataset& ds, int klasse, bool bewohnerSeite)
{
    ds.setValue(QStringLiteral("KKLASSE"), klasse);
    ds.setValue(QStringLiteral("BFREI1"), N);
    if (klasse == 1 || klasse == 19) {
        ds.setValue(QStringLiteral("KBEW"), jn(bewohnerSeite));
        if (klasse == 1) {
            ds.setValue(QStringLiteral("EA"), 1);
            ds.setValue(QStringLiteral("KKSTNR"), 1);
            // Shares are stored in hundredths of a percent, so 10000 is 100 % on the first key.
            ds.setValue(QStringLiteral("KUSCHLPROZ1"), 10000);
            ds.setValue(QStringLiteral("KUSCHLPROZ2"), 0);
        } else {
            ds.setValue(QStringLiteral("EA"), 2);
            ds.setValue(QStringLiteral("KKSTNR"), 3);
        }
    } else {
        // Class 27 starts with 4 as well; schreiben sets 3 when the account is saved as a passive
        // one.
        ds.setValue(QStringLiteral("EA"), 4);
        ds.setValue(QStringLiteral("BKART"), klasse == 27 ? QStringLiteral("Eigenkapital") : QStringLiteral("Umlaufvermögen"));
    }
    // These amounts start at zero instead of null.
    for (const char* f : {"KBRUTTO", "OPBETRAG", "KWBRUTTO", "KWBRUTTOALT", "KBRUTTOWJ", "RFREI1"})
        ds.setValue(QLatin1String(f), 0.0);
    ds.setValue(QStringLiteral("MAWAGNIS"), N);
    ds.setValue(QStringLiteral("INAKTIV"), N);
}

// Stops at the first objection and returns its text, its message kind and the field concerned;
// nullopt means that all tests passed. Later tests rely on earlier ones, for instance on a number
// that could be read.
std::optional<Befund> eingabenPruefen(const Eingaben& e, Database& db)
{
    if (e.umlagePanel && e.kostenkreis < 0)
        return Befund{QStringLiteral("Bitte \"Umagefähig:\" auswählen."), MsgKind::Information, Feld::Kostenkreis};
    const std::optional<int> knr = nummerAus(e.nummer);
    if (!knr)
        return Befund{QStringLiteral("Keine Kontonummer eingegeben."), MsgKind::Error, Feld::Nummer};
    if (*knr < 100 || *knr > 99999)
        return Befund{QStringLiteral("Kontonummer muß im Bereich 100 bis 99999 liegen."), MsgKind::Error, Feld::Nummer};
    // Only for new accounts: an existing one would find its own row in the count and refuse
    // itself.
    if (e.neu) {
        if (istReserviert(*knr))
            return Befund{QStringLiteral("Die Kontonummern: \r") + reservierteNummern().join(u'\r')
                              + QStringLiteral("\rsind für die Vorauszahlungspositionen der Bewohner/Eigentümer bzw. für "
                                               "Saldenvortrag und Verrechnen reserviert.\rBitte eine andere Kontonummer "
                                               "eingeben."),
                          MsgKind::Information, Feld::Nummer};
        // Rows of house 0 count as well, so a number used there is taken for every house. The
        // template flag decides which table is searched.
        const QString sql = e.stammKto
            ? QStringLiteral("select count(KNR) as anz from STAMMKTO where (ONr=:ONR or ONR=0) and KNr=:KNR")
            : QStringLiteral("select count(KNR) as anz from KONTEN where (ONr=:ONR or ONR=0) and KNr=:KNR");
        if (db.scalar(sql, {{QStringLiteral("ONR"), e.onr}, {QStringLiteral("KNR"), *knr}}).toInt() > 0)
            return Befund{QStringLiteral("Kontonummer %1 ist bereits im Kontenrahmen vorhanden. Bitte eine andere "
                                         "Kontonummer eingeben.")
                              .arg(*knr),
                          MsgKind::Warning, Feld::Nummer};
    }
    if (e.name.trimmed().isEmpty())
        return Befund{QStringLiteral("Keine Kontobezeichnung eingegeben."), MsgKind::Error, Feld::Name};
    const int kkstnr = kostenkreisWert(e.bewohnerSeite, e.kostenkreis);
    // Code 3 is not allocatable and skips the tests of the second key. The -1 for no selection is
    // below 3 and therefore goes through them.
    if (e.umlageAktiv && kkstnr < 3) {
        // A share on the second key requires a key, and one different from the first. With a share
        // of 0 neither test applies.
        if (e.anteil2 > 0 && e.schluessel2 <= 0)
            return Befund{QStringLiteral("Sie haben eine prozentuale Verteilung der Kosten auf einen 2. Umlageschlüssel "
                                         "eingegeben. Bitte wählen Sie den 2. Umlageschlüssel aus. "),
                          MsgKind::Information, Feld::Schluessel2};
        if (e.anteil2 > 0 && e.schluessel1 == e.schluessel2)
            return Befund{QStringLiteral("Sie haben zwei gleiche Umlageschlüssel ausgewählt. Bitte ändern."),
                          MsgKind::Information, Feld::Schluessel2};
    }
    // These tests depend on umlageAktiv alone, whatever the cost group: the first key needs both a
    // selection and a share, and a chosen second key needs a share.
    if (e.umlageAktiv) {
        if (e.schluessel1 <= 0 || e.anteil1 == 0)
            return Befund{QStringLiteral("Das Konto ist umlagefähig. Der erste Umlageschlüssel muss ausgewählt werden und "
                                         "die Verteilung darf nicht null sein."),
                          MsgKind::Information, Feld::Schluessel1};
        if (e.schluessel2 > 0 && e.anteil2 == 0)
            return Befund{QStringLiteral("Die Verteilung der Kosten ist Null für Umlageschlüssel 2. Bitte geben Sie eine "
                                         "prozentuale Verteilung ein oder machen Sie die Zuordnung rückgängig (Schalter "
                                         "\"x\")."),
                          MsgKind::Information, Feld::Anteil1};
    }
    return std::nullopt;
}

// The order of the assignments counts, because later steps deliberately overwrite fields set
// earlier, such as KBEW and the two allocation keys.
void schreiben(Dataset& ds, const Eingaben& e)
{
    const std::optional<int> knr = nummerAus(e.nummer);
    // A text that gives no number writes null, which is why the inputs have to be checked
    // beforehand.
    ds.setValue(QStringLiteral("KNR"), knr ? QVariant(*knr) : QVariant());
    // KNRSTR is set only when the account is created; later saves leave it alone.
    if (e.neu && knr)
        ds.setValue(QStringLiteral("KNRSTR"), TVars::KNRToStr(*knr));
    ds.setValue(QStringLiteral("KBEZ"), e.name.trimmed());
    const bool ausgabeEinnahme = e.klasse == 1 || e.klasse == 19;
    if (ausgabeEinnahme) {
        // Rounds because the product may fall just below the whole number: 0.29 * 100 is slightly
        // less than 29 as a double, and plain truncation would store 28.
        ds.setValue(QStringLiteral("KUSCHLPROZ1"), int(std::lround(e.anteil1 * 100)));
        ds.setValue(QStringLiteral("KUSCHLPROZ2"), int(std::lround(e.anteil2 * 100)));
        // A key number of 0 or less means nothing is selected and is stored as null.
        ds.setValue(QStringLiteral("KUSCHLNR1"), e.schluessel1 > 0 ? QVariant(e.schluessel1) : QVariant());
        ds.setValue(QStringLiteral("KUSCHLNR2"), e.schluessel2 > 0 ? QVariant(e.schluessel2) : QVariant());
        // For objektArt 1 this is the only place that sets KBEW, so an existing account keeps its
        // value. For 0 and 2 it is set again below on every save.
        if (e.neu)
            ds.setValue(QStringLiteral("KBEW"), e.objektArt == 0 ? J : e.objektArt == 1 ? N : jn(e.umlageAufMieter));
        // -1 marks an account for which the heating choice is not shown, as distinct from position
        // 0, "Nicht benötigt".
        ds.setValue(QStringLiteral("IHEIZK"), e.heizSichtbar ? e.heizPosition : -1);
        if (e.heizSichtbar && e.heizExtern)
            ds.setValue(QStringLiteral("IHEIZEXT"), heizExternWert(e.heizPosition));
        ds.setValue(QStringLiteral("IFREI1"), e.ustAnteil);
        // Here a heating position above 0 also sets J, even without umlageAufMieter. For objektArt
        // 0 KVERTEILUNG is not touched.
        if (e.objektArt == 1)
            ds.setValue(QStringLiteral("KVERTEILUNG"), jn(e.umlageAufMieter || (e.heizSichtbar && e.heizPosition > 0)));
        else if (e.objektArt == 2) {
            ds.setValue(QStringLiteral("KBEW"), jn(e.umlageAufMieter));
            ds.setValue(QStringLiteral("KVERTEILUNG"), jn(e.umlageAufMieter));
        } else if (e.objektArt == 0) {
            ds.setValue(QStringLiteral("KBEW"), J);
        }
        const int kkstnr = kostenkreisWert(e.bewohnerSeite, e.kostenkreis);
        // Without a selection the stored cost group stays, and the last step of this method then
        // reads that old value.
        if (kkstnr > 0)
            ds.setValue(QStringLiteral("KKSTNR"), kkstnr);
        // A share of 0 removes the second key even if one was selected above.
        if (e.anteil2 == 0)
            ds.setValue(QStringLiteral("KUSCHLNR2"), QVariant());
        if (e.ustPanel && e.ustProzent)
            ds.setValue(QStringLiteral("USTVOR"), *e.ustProzent);
    }
    // The user may switch between active and passive, so the class follows the input: 24 goes with
    // EA 4, and 27 with EA 3.
    if (e.klasse == 24 || e.klasse == 27) {
        ds.setValue(QStringLiteral("KKLASSE"), e.aktiv ? 24 : 27);
        ds.setValue(QStringLiteral("EA"), e.aktiv ? 4 : 3);
    }
    // Must come last, since it replaces the keys written above. It reads the row and not the
    // inputs, so it also applies when the 3 was stored earlier. Position 1 on the owner side gives
    // code 3, and both keys become -1.
    if (ds.value(QStringLiteral("KKSTNR")).toInt() == 3) {
        ds.setValue(QStringLiteral("KUSCHLNR1"), -1);
        ds.setValue(QStringLiteral("KUSCHLNR2"), -1);
    }
}

}
