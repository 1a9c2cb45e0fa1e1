/*
 * Checks a re-booking and then turns its ticked rows into booking rows. The check only reads the
 * database and stops at the first refusal, returning the message together with the row or date to
 * correct. Posting repeats none of these checks and takes the date separately, so it relies on an
 * accepted result and on the date parsed there.
 */
#include "accounting/KontoUmbuchung.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsroutinen.h"
#include "core/db/Database.h"

namespace domv {

const QString KontoUmbuchung::kUeberschrift = QStringLiteral("Umbuchung nicht möglich.");

bool KontoUmbuchung::ruecklagenKontoFrei(Database& db, int haus, int konto)
{
    const QVariant n = db.scalar(QStringLiteral("select count(*) from RUECKPOS where ONR = :ONR and (KZUF = :KNR or KENTN = :KNR)"),
                                 {{QStringLiteral("ONR"), haus}, {QStringLiteral("KNR"), konto}});
    return n.toInt() == 0;
}

QString KontoUmbuchung::ruecklagenMeldung(int konto)
{
    return QStringLiteral("Konten für Zuführungen- oder Entnahmen aus Rücklagen können nicht umgebucht werden. Konto: ")
           + QString::number(konto);
}

KontoUmbuchungPruefung KontoUmbuchung::pruefen(Database& db, const KontoUmbuchungEingabe& e)
{
    KontoUmbuchungPruefung p;
    // The result is captured by reference and returned as a copy, so fields set before a refusal,
    // such as the date already read, travel with it.
    auto ablehnen = [&p](const QString& meldung, int zeile = -1) {
        p.Meldung = meldung;
        p.Zeile = zeile;
        return p;
    };
    bool eineAktiv = false;
    for (const KontoUmbuchungZeile& z : e.Zeilen)
        eineAktiv = eineAktiv || z.Aktiv;
    if (!eineAktiv)
        return ablehnen(QStringLiteral("Es muss mindestens 1 Umbuchungs-Konto angegeben werden. Ändern Sie bitte Ihre Angaben."));
    // A missing account is reported before the comparison with the source, so the chosen numbers
    // compared below are never negative.
    for (int i = 0; i < 5; ++i)
        if (e.Zeilen[size_t(i)].Aktiv && e.Zeilen[size_t(i)].Konto < 0)
            return ablehnen(QStringLiteral("Sie haben \"Auf Konto\" angeklickt aber kein Konto ausgewählt. Ändern Sie bitte Ihre Angaben."), i);
    for (int i = 0; i < 5; ++i)
        if (e.Zeilen[size_t(i)].Aktiv && e.Zeilen[size_t(i)].Konto == e.VonKonto)
            return ablehnen(QStringLiteral("Die Konten \"Von Konto\" und \"Auf Konto\" sind gleich, bitte ändern Sie Ihre Angaben."), i);
    p.Datum = BuchenRegeln::DatumLesen(e.DatumText.trimmed());
    if (!p.Datum.isValid()) {
        p.DatumFokus = true;
        return ablehnen(QStringLiteral("Bitte geben Sie ein gültiges Umbuchungs-Datum ein."));
    }
    // An income source may go to any income account; an expense must not feed a reserve.
    if (!e.Einnahme)
        for (int i = 0; i < 5; ++i) {
            const KontoUmbuchungZeile& z = e.Zeilen[size_t(i)];
            if (z.Aktiv && !ruecklagenKontoFrei(db, e.Haus, z.Konto))
                return ablehnen(ruecklagenMeldung(z.Konto), i);
        }
    double summe = 0.0;
    for (const KontoUmbuchungZeile& z : e.Zeilen)
        if (z.Aktiv)
            summe += z.Betrag;
    // The total is signed and stored before the test, so amounts that cancel out, such as 50 and
    // -50, are refused just like no amount.
    p.Summe = summe;
    if (summe == 0.0)
        return ablehnen(QStringLiteral("Bitte geben Sie einen Umbuchungs-Betrag ein."));
    // Every posted row needs its rate; the form preselects none where no slot matches.
    for (int i = 0; i < 5; ++i) {
        const KontoUmbuchungZeile& z = e.Zeilen[size_t(i)];
        // A ticked row without an amount passes without a rate, because posting skips it.
        if (z.Aktiv && z.Betrag != 0.0 && !z.Mwst)
            return ablehnen(QStringLiteral("Bitte wählen Sie in Zeile %1 einen Mehrwertsteuersatz aus.").arg(i + 1), i);
    }
    return p;
}

QList<int> KontoUmbuchung::buchen(Buchungsroutinen& routinen, const KontoUmbuchungEingabe& e, const QDate& datum, int& lfdBelegNr,
                                  bool autoBelegNr)
{
    const int klasse = e.Einnahme ? 19 : 1;
    QList<int> bnrs;
    for (const KontoUmbuchungZeile& z : e.Zeilen) {
        if (!z.Aktiv || z.Betrag == 0.0)
            continue;
        Buchungszeile b;
        b.ONR = e.Haus;
        // Income: the source gives on its debit side; expense: the target takes on its debit side.
        b.KSoll = e.Einnahme ? e.VonKonto : z.Konto;
        // Moving from account 4000 to 4100 debits 4000 and credits 4100 for income, and debits
        // 4100 and credits 4000 for expense.
        b.KHaben = e.Einnahme ? z.Konto : e.VonKonto;
        b.KlasseSoll = klasse;
        b.KlasseHaben = klasse;
        b.Datum = datum;
        b.WDatum = z.WDatum.isValid() ? z.WDatum : datum;
        b.Mwst = z.Mwst.value_or(0.0);
        b.Betrag = z.Betrag;
        b.BelegNr = lfdBelegNr > 0 ? lfdBelegNr : 0;
        b.Text = z.Text;
        bnrs << routinen.InsertBuchung(b);
        // Skipped rows use up no number: starting at 7, two posted rows get 7 and 8 and the caller
        // is left with 9.
        if (autoBelegNr)
            ++lfdBelegNr;
    }
    return bnrs;
}

}
