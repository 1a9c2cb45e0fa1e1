#include "receivables/Ueberweisungslauf.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/DTAUS.h"
#include "receivables/QIF.h"
#include "receivables/SEPAXML.h"
#include "receivables/Zahlungsdatei.h"

#include <QDir>
#include <future>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcZahlungsdatei, "domv.zahlungsdatei")

namespace domv::Ueberweisungslauf {

namespace {

QString feld(const Dataset& ds, int r, const char* name)
{
    const QVariant v = ds.value(r, QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant zahl(const Dataset& ds, int r, const char* name)
{
    const QVariant v = ds.value(r, QLatin1String(name));
    return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toInt());
}

qint64 cent(double betrag) { return std::llround(Money::Round2(betrag) * 100.0); }

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Text fields of a DTAUS record: transliterated, at most 27 characters.
QString dtaText(const QString& s) { return DTAUS::UmlauteErsetzen(s.trimmed()).left(DTAUS::kFeldBreite); }

void auslassen(Database& db, const QList<int>& anr)
{
    UnitOfWork uow(db);
    Query q(db, QStringLiteral("update AUFTRAG set DRUCKEN='N' where ANR=:ANR"));
    for (int nr : anr) {
        q.bind(QStringLiteral("ANR"), nr);
        q.exec();
    }
    uow.commit();
}

// The orders of the file are no longer chosen, with the run's rows: a run cut
// off before the window's closing question is not written a second time.
void geschriebenMarkieren(Database& db, const QList<int>& anr)
{
    Query q(db, QStringLiteral("update AUFTRAG set DRUCKEN='N' where ANR=:ANR"));
    for (int nr : anr) {
        q.bind(QStringLiteral("ANR"), nr);
        q.exec();
    }
}

// A file that took its place only after its rows were committed and then failed
// to: the rows of its runs go again, so that no collector waits for a file that
// the bank never got.
void zuruecknehmen(Database& db, const QList<int>& laufNummern, const QList<int>& geschrieben, Zahlungsdatei& datei,
                   const QString& fehler)
{
    {
        UnitOfWork uow(db);
        Query q(db, QStringLiteral("delete from UEBDTA where LBNR=:LBNR"));
        for (int nr : laufNummern) {
            q.bind(QStringLiteral("LBNR"), nr);
            q.exec();
        }
        Query w(db, QStringLiteral("update AUFTRAG set DRUCKEN='J' where ANR=:ANR"));
        for (int nr : geschrieben) {
            w.bind(QStringLiteral("ANR"), nr);
            w.exec();
        }
        datei.notizZuruecknehmen();
        uow.commit();
    }
    datei.verwerfen();
    MsgDlg(fehler, MsgKind::Information);
}

} // namespace

QString fehlendeBankdatenText(int anzahl)
{
    return QStringLiteral("Aufgrund von fehlenden IBAN und/oder BIC Angaben vom Empfänger bzw. Auftraggeber können manche "
                          "Umsätze (Anzahl: ")
        + QString::number(anzahl) + QStringLiteral(") nicht in die SEPA-Datei übernommen werden!");
}

QString sepaErstelltText(const QString& ordner)
{
    return QStringLiteral("Die SEPA-XML-Datei wurde erfolgreich in das Verzeichnis") + u' ' + u'"' + ordner + u'"' + u' '
        + QStringLiteral("erstellt.");
}

QString dtausVorhandenFrage(const QString& ordner)
{
    return QStringLiteral("Datei DTAUS ist in ") + ordner + QStringLiteral(" bereits vorhanden. Überschreiben?");
}

QString dtausNichtAngelegtText(const QString& ordner)
{
    return QStringLiteral("Datei DTAUS kann in ") + ordner
        + QStringLiteral(" nicht angelegt werden. Klicken Sie den Schalter \"Ziel\" und wählen Sie einen gültigen Ordner aus.");
}

bool Auftrag::sepaVollstaendig(SEPAXML::Version version) const
{
    return !SEPAXML::bicFehlt(version, ageberBic, ageberIban) && !ageberIban.isEmpty()
        && !SEPAXML::bicFehlt(version, empfBic, empfIban) && !empfIban.isEmpty();
}

std::vector<Auftrag> auftraege(const Dataset& ds)
{
    std::vector<Auftrag> out;
    out.reserve(size_t(ds.recordCount()));
    for (int r = 0; r < ds.recordCount(); ++r) {
        Auftrag a;
        a.anr = ds.value(r, QStringLiteral("ANR")).toInt();
        a.bankNr = ds.value(r, QStringLiteral("BANKNR")).toInt();
        a.betrag = ds.value(r, QStringLiteral("BETRAG")).toDouble();
        a.ageber = feld(ds, r, "AGEBER");
        a.ageberBank = feld(ds, r, "AGEBERBANK");
        a.ageberBlz = feld(ds, r, "AGEBERBLZ");
        a.ageberKonto = feld(ds, r, "AGEBERKONTO");
        a.ageberBic = feld(ds, r, "AGEBERBIC");
        a.ageberIban = feld(ds, r, "AGEBERIBAN");
        a.ageberStr = feld(ds, r, "AGEBERSTR");
        a.ageberOrt = feld(ds, r, "AGEBERORT");
        a.empf = feld(ds, r, "EMPF");
        a.empfBank = feld(ds, r, "EMPFBANK");
        a.empfBlz = feld(ds, r, "EMPFBLZ");
        a.empfKonto = feld(ds, r, "EMPFKONTO");
        a.empfBic = feld(ds, r, "EMPFBIC");
        a.empfIban = feld(ds, r, "EMPFIBAN");
        a.vzweck1 = feld(ds, r, "VZWECK1");
        a.vzweck2 = feld(ds, r, "VZWECK2");
        a.onr = zahl(ds, r, "ONR");
        a.knr = zahl(ds, r, "KNR");
        a.op = zahl(ds, r, "OP");
        out.push_back(std::move(a));
    }
    return out;
}

QString ZweckPraefix(const QVariant& onr, const QVariant& knr)
{
    if (onr.isNull() || knr.isNull() || !onr.isValid() || !knr.isValid())
        return {};
    try {
        return TVars::UeberweisungsPraefix(onr.toInt(), knr.toInt());
    } catch (const std::exception& e) {
        qCWarning(lcZahlungsdatei) << "purpose prefix without effect:" << e.what();
        return {};
    }
}

int LaufNummer(Database& db)
{
    return int(db.genId(QStringLiteral("UEBDTA_LBNR_GEN")));
}

QString sammlerText(const QDate& heute, int anzahl)
{
    return QStringLiteral("Sammel-UEB vom ") + datumText(heute) + QStringLiteral(" (Anzahl: ") + QString::number(anzahl)
        + u')';
}

void UebDTASchreiben(Database& db, const Auftrag& a, int laufNr)
{
    const int knr = a.knr.isNull() ? 0 : a.knr.toInt();
    const int art = knr >= 100000 ? 9 : (!a.op.isNull() && a.op.toInt() > 0 ? 62 : 50);
    Query& q = db.prepared(QStringLiteral("insert into uebdta (NR, GKONTO, TEXT, BETRAG, LBNR, ART, OP, ONR, KNR) "
                                          "values (gen_id(UEBDTA_NR_GEN, 1), :GKONTO, :TEXT, :BETRAG, :LBNR, :ART, :OP, :ONR, :KNR)"));
    q.bind(QStringLiteral("GKONTO"), a.bankNr);
    q.bind(QStringLiteral("TEXT"), a.vzweck1.isEmpty() ? QVariant() : QVariant(a.vzweck1));
    q.bind(QStringLiteral("BETRAG"), a.betrag);
    q.bind(QStringLiteral("LBNR"), laufNr);
    q.bind(QStringLiteral("ART"), art);
    q.bind(QStringLiteral("OP"), a.op);
    q.bind(QStringLiteral("ONR"), a.onr);
    q.bind(QStringLiteral("KNR"), a.knr);
    q.exec();
}

void SammlerSchreiben(Database& db, int bankNr, int anzahl, double summe, int laufNr, const QDate& heute)
{
    Query& q = db.prepared(QStringLiteral("insert into uebdta (NR, GKONTO, TEXT, BETRAG, LBNR, ART) "
                                          "values (gen_id(UEBDTA_NR_GEN, 1), :GKONTO, :TEXT, :BETRAG, :LBNR, 3)"));
    q.bind(QStringLiteral("GKONTO"), bankNr);
    q.bind(QStringLiteral("TEXT"), sammlerText(heute, anzahl));
    q.bind(QStringLiteral("BETRAG"), summe);
    q.bind(QStringLiteral("LBNR"), laufNr);
    q.exec();
}

Lauf SEPALauf(Database& db, const std::vector<Auftrag>& auftraege, const QString& zielordner, const QDate& datum,
              const QDate& heute, const QDateTime& jetzt)
{
    Lauf lauf;
    if (!Zahlungsdatei::laufBeginnen(db, datum, kMsgSEPAOhneDatum)) {
        lauf.ergebnis = Ergebnis::DatumFehlt;
        return lauf;
    }
    const SEPAXML::Version version = SEPAXML::version(db);
    std::vector<SEPAXML::Zahlung> zahlungen;
    zahlungen.reserve(auftraege.size());
    QList<int> unvollstaendig;
    for (const Auftrag& a : auftraege) {
        if (!a.sepaVollstaendig(version)) {
            unvollstaendig << a.anr;
            continue;
        }
        SEPAXML::Zahlung z;
        z.betrag = a.betrag;
        z.ageber = a.ageber;
        z.ageberBic = a.ageberBic;
        z.ageberIban = a.ageberIban;
        z.empf = a.empf;
        z.empfBic = a.empfBic;
        z.empfIban = a.empfIban;
        z.vzweck = a.vzweck1 + u' ' + a.vzweck2;
        zahlungen.push_back(std::move(z));
    }
    if (!unvollstaendig.isEmpty()) {
        auslassen(db, unvollstaendig);
        MsgDlg(fehlendeBankdatenText(unvollstaendig.size()), MsgKind::Information);
    }
    if (zahlungen.empty())
        return lauf;

    const int laufNr = LaufNummer(db);
    Zahlungsdatei datei(db);
    QStringList mandate;
    SEPAXML::Optionen optionen;
    optionen.zahlungsdatei = &datei;
    optionen.jetzt = jetzt;
    optionen.version = version;
    // The file's check runs while the rows are written.
    std::future<QString> pruefung;
    optionen.pruefung = &pruefung;
    if (!SEPAXML::schreiben(zahlungen, db, zielordner, true, mandate, laufNr, datum, optionen))
        return lauf;

    {
        UnitOfWork uow(db);
        // Collectors as the file's payment blocks: a run of orders from one own IBAN and BIC.
        QString iban, bic;
        int bankNr = 0, anzahl = 0;
        double summe = 0.0;
        bool offen = false;
        for (const Auftrag& a : auftraege) {
            if (!a.sepaVollstaendig(version))
                continue;
            const bool neu = !offen || a.ageberIban != iban || a.ageberBic != bic;
            if (offen && neu)
                SammlerSchreiben(db, bankNr, anzahl, summe, laufNr, heute);
            if (neu) {
                iban = a.ageberIban;
                bic = a.ageberBic;
                bankNr = a.bankNr;
                anzahl = 0;
                summe = 0.0;
                offen = true;
            }
            UebDTASchreiben(db, a, laufNr);
            summe = Money::Round2(summe + Money::Round2(a.betrag));
            ++anzahl;
            lauf.geschrieben << a.anr;
        }
        if (offen)
            SammlerSchreiben(db, bankNr, anzahl, summe, laufNr, heute);
        geschriebenMarkieren(db, lauf.geschrieben);
        // A file that fails its check takes the rows back with it (the unit of
        // work rolls back, the payment file is discarded).
        if (const QString fehler = pruefung.get(); !fehler.isEmpty()) {
            MsgDlg(SEPAXML::kMsgFehler + fehler, MsgKind::Information);
            lauf.geschrieben.clear();
            return lauf;
        }
        datei.vermerken();
        uow.commit();
    }
    lauf.laufNummern << laufNr;
    QString fehler;
    const QString pfad = datei.ziel();
    if (!datei.inKraftSetzen(&fehler)) {
        zuruecknehmen(db, lauf.laufNummern, lauf.geschrieben, datei, fehler);
        lauf.geschrieben.clear();
        return lauf;
    }
    lauf.datei = pfad;
    lauf.ergebnis = Ergebnis::Erstellt;
    MsgDlg(sepaErstelltText(zielordner), MsgKind::Information);
    return lauf;
}

Lauf DTAUSLauf(Database& db, const std::vector<Auftrag>& auftraege, const QString& zielordner, const QDate& datum,
               const ZettelDrucken& zettel, const QDate& heute)
{
    Lauf lauf;
    if (!Zahlungsdatei::laufBeginnen(db, datum, kMsgDTAUSOhneDatum)) {
        lauf.ergebnis = Ergebnis::DatumFehlt;
        return lauf;
    }
    const bool mitZettel = MsgDlg(kFrageBegleitzettel, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    if (auftraege.empty())
        return lauf;
    // The amount field holds digits only: a credit of 0 or less is no transfer.
    for (const Auftrag& a : auftraege) {
        if (cent(a.betrag) <= 0 || Money::Round2(a.betrag) > DTAUS::kHoechstbetrag) {
            MsgDlg(QStringLiteral("Die Überweisung an \"%1\" über %2 kann nicht in die DTAUS-Datei übernommen werden: "
                                  "der Betrag muss größer als 0 sein und darf 999.999.999,99 nicht übersteigen.")
                       .arg(a.empf, QString::number(a.betrag, 'f', 2).replace(u'.', u',')),
                   MsgKind::Information);
            return lauf;
        }
    }
    const QString pfad = QDir(zielordner).filePath(DTAUS::kDateiName);
    if (QFileInfo::exists(pfad)
        && MsgDlg(dtausVorhandenFrage(zielordner), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        MsgDlg(kMsgDTAUSAbgebrochen, MsgKind::Information);
        return lauf;
    }

    const QString erstellt = datum.toString(QStringLiteral("ddMMyy"));
    DTAUS::Datei dta(true, true);
    std::vector<Ueberweisungsformulare::Begleitzettel> zettelListe;
    // First the file with its run numbers, then, once it is on the disk under its
    // temporary name, the rows in one unit of work.
    struct Gruppe {
        QString konto, name, blz, bank, absender, strasse, ort;
        int bankNr = 0;
        int laufNr = 0;
        double summe = 0.0;
        int anzahl = 0;
    } g;
    std::vector<Gruppe> gruppen;
    std::vector<std::pair<const Auftrag*, int>> zeilen; // order and run number
    auto beginnen = [&](const Auftrag& a) {
        g = {};
        g.konto = a.ageberKonto;
        g.name = dtaText(a.ageber);
        g.blz = TVars::RemoveBlanks(a.ageberBlz);
        g.bank = a.ageberBank;
        g.bankNr = a.bankNr;
        dta.beginnen(g.name, g.blz, TVars::RemoveBlanks(a.ageberKonto), erstellt);
        g.laufNr = LaufNummer(db);
    };
    auto schliessen = [&] {
        g.anzahl = dta.anzahl();
        gruppen.push_back(g);
        const DTAUS::Datei::Abschluss e = dta.abschliessen();
        Ueberweisungsformulare::Begleitzettel b;
        b.bank = g.bank;
        b.blz = g.blz;
        b.datum = datumText(datum);
        b.anzahl = e.anzahl;
        b.summe = double(e.summen.cent) / 100.0;
        b.summeKonten = double(e.summen.konten);
        b.summeBLZ = double(e.summen.bankleitzahlen);
        b.konto = g.konto;
        b.absender = g.absender;
        b.absenderAdresse = Ueberweisungsformulare::adresse(g.strasse, g.ort);
        zettelListe.push_back(b);
    };
    for (const Auftrag& a : auftraege) {
        if (!dta.offen())
            beginnen(a);
        else if (a.ageberKonto != g.konto) {
            schliessen();
            beginnen(a);
        }
        DTAUS::Zahlung z;
        z.empfBlz = TVars::RemoveBlanks(a.empfBlz);
        z.empfKonto = a.empfKonto;
        z.empfName = dtaText(a.empf);
        z.betrag = Money::Round2(a.betrag);
        z.zweck1 = (ZweckPraefix(a.onr, a.knr) + DTAUS::UmlauteErsetzen(a.vzweck1)).left(DTAUS::kFeldBreite);
        z.zweck2 = a.vzweck2.isEmpty() ? QStringLiteral(".") : dtaText(a.vzweck2);
        dta.zahlung(z);
        zeilen.emplace_back(&a, g.laufNr);
        g.summe = Money::Round2(g.summe + z.betrag);
        // The slip names the last payer of the group.
        g.absender = a.ageber;
        g.strasse = a.ageberStr;
        g.ort = a.ageberOrt;
    }
    schliessen();

    Zahlungsdatei datei(db);
    if (!datei.vorbereiten(pfad, dta.bytes())) {
        MsgDlg(dtausNichtAngelegtText(zielordner), MsgKind::Information);
        return lauf;
    }
    {
        UnitOfWork uow(db);
        size_t k = 0;
        for (const Gruppe& gr : gruppen) {
            for (; k < zeilen.size() && zeilen[k].second == gr.laufNr; ++k) {
                UebDTASchreiben(db, *zeilen[k].first, gr.laufNr);
                lauf.geschrieben << zeilen[k].first->anr;
            }
            SammlerSchreiben(db, gr.bankNr, gr.anzahl, gr.summe, gr.laufNr, heute);
            lauf.laufNummern << gr.laufNr;
        }
        geschriebenMarkieren(db, lauf.geschrieben);
        datei.vermerken();
        uow.commit();
    }
    QString fehler;
    if (!datei.inKraftSetzen(&fehler)) {
        zuruecknehmen(db, lauf.laufNummern, lauf.geschrieben, datei, fehler);
        lauf.geschrieben.clear();
        return lauf;
    }
    lauf.datei = pfad;
    lauf.ergebnis = Ergebnis::Erstellt;
    if (mitZettel && zettel)
        for (const auto& b : zettelListe)
            zettel(b);
    MsgDlg(pfad + QStringLiteral(" erstellt."), MsgKind::Information);
    return lauf;
}

QByteArray QIFDatei(const std::vector<Auftrag>& auftraege, const QDate& datum)
{
    std::vector<QIF::Buchung> buchungen;
    buchungen.reserve(auftraege.size());
    for (const Auftrag& a : auftraege) {
        QIF::Buchung b;
        b.datum = datum;
        b.betrag = -a.betrag;
        b.nummer = QStringLiteral("ÜOnl");
        b.empfaenger = a.empf;
        b.memo = a.vzweck1 + u' ' + a.vzweck2;
        b.adresse = a.empf;
        buchungen.push_back(std::move(b));
    }
    return QIF::bankDatei(buchungen);
}

QString QIFDateiName(const QString& konto, const QDateTime& jetzt)
{
    return QStringLiteral("UOnl_Kto_") + konto.trimmed() + QStringLiteral("_vom_") + jetzt.date().toString(QStringLiteral("ddMMyy"))
        + u'_' + jetzt.time().toString(QStringLiteral("hhmm")) + QStringLiteral(".qif");
}

}
