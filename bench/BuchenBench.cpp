// "&Buchen" of the booking dialog on a house of a firm with 100,000 bookings:
// an expense from the bank, measured until the dialog is ready for the next
// entry, beside the same work done bare in interleaved rounds: the same posting
// by InsertBuchung, the house's voucher counter moved on, one commit, the bank's
// balance read and shown and the house's last bookings read back and shown in
// a table model (the rows of the history list); goal 1.2x. Once, outside the timing, the postings both wrote
// and the history rows both read are compared; a difference fails the benchmark.
#include "accounting/BuchenDaten.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/LetzteBuchungen.h"
#include "accounting/ui/TBuchenDlg.h"
#include "bench/support/BenchMain.h"
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/ProgrammKopie.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace domv;

namespace {

bench::FirmSize firma()
{
    bench::FirmSize size;
    size.bookings = 100000;
    return size;
}

struct Umgebung : bench::ProgrammKopie {
    std::unique_ptr<TBuchenDlg> dlg;
    std::unique_ptr<Buchungsroutinen> routinen;
    int bankNr = -1;

    Umgebung()
        : ProgrammKopie(bench::firmDatabase(firma()))
    {
        // An expense account of the chart the dialog takes in "Bank buchen".
        dm->mainDatabase.execute(QStringLiteral("update KONTEN set KKLASSE = 1, KBEW = 'J' where ONR = 1 and KNR = 4000"));
        bankNr = dm->mainDatabase.scalar(QStringLiteral("select first 1 BANKNR from OBJBANKEN where ONR = 1")).toInt();
        // The house's bank account names its bank, as the account editor stores it:
        // the dialog takes the bank side's account from there.
        dm->mainDatabase.execute(QStringLiteral("update KONTEN set BANKNR = :B where ONR = 1 and KNR = "
                                                "(select KNR from OBJBANKEN where ONR = 1 and BANKNR = :B)"),
                                 {{QStringLiteral("B"), bankNr}});
        dm->mainDatabase.commitRetaining();
        routinen = std::make_unique<Buchungsroutinen>(dm->mainDatabase, *Vars);
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
    }
    ~Umgebung()
    {
        dlg.reset();
        routinen.reset();
    }
};
Umgebung* theUmgebung = nullptr;

// What a side left after its rounds: its last posting's columns (without its
// number and voucher), the house's voucher counter against that posting's
// voucher, and the history rows it read.
struct Ergebnis {
    QString buchung;
    int belegSchritte = 0;
    QStringList historie;
};

// The house's voucher counter minus the voucher of posting bnr.
int belegNachBuchung(Database& db, int bnr)
{
    return BuchenDaten(db).GetBelegNr(1)
        - db.scalar(QStringLiteral("select BELEGNR from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toInt();
}

QString letzteBuchung(Database& db, int bnr)
{
    return bench::zeilenAlsText(db,
                                QStringLiteral("select ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, TEXT, DATUM, WDATUM, MWST, "
                                               "BANKNRSOLL, BANKNRHABEN from BUCHUNG where BNR = :B"),
                                {{QStringLiteral("B"), bnr}})
        .value(0);
}

// The history rows without the numbers and vouchers that differ between the sides.
QStringList historie(const QList<LetzteBuchungen::Zeile>& zeilen)
{
    QStringList out;
    for (const auto& z : zeilen)
        out << QStringList{z.haus, z.datum, z.wdatum, z.konto, z.gegenkonto, z.text, z.mwst, z.betrag}.join(u'|');
    return out;
}

int belegZaehler(Database& db)
{
    return BuchenDaten(db).GetBelegNr(1);
}

// What both sides left after their postings before the rounds; empty when equal.
QString vergleichen(const Ergebnis& p, const Ergebnis& r)
{
    if (p.buchung.isEmpty() || p.buchung != r.buchung)
        return QStringLiteral("posting differs: program %1 / reference %2").arg(p.buchung, r.buchung);
    if (p.belegSchritte != r.belegSchritte)
        return QStringLiteral("voucher counter after the last posting differs: program %1 / reference %2")
            .arg(p.belegSchritte)
            .arg(r.belegSchritte);
    if (p.historie != r.historie)
        return QStringLiteral("history differs: program %1 rows / reference %2 rows").arg(p.historie.size()).arg(r.historie.size());
    return {};
}

// "&Buchen" of the dialog beside the bare posting, one posting a side in each of
// the interleaved rounds; the fields are typed outside the timing. Each side
// keeps its own voucher counter in memory, as the dialog does, and writes it on
// with its posting. Before the rounds each side posts until its history holds
// the list's 20 rows, as the dialog shows it on a house with earlier postings,
// so that every round shows the same history; what each side left is compared.
void BM_BuchenBisBereitImWechsel(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    TBuchenDlg& d = *u.dlg;
    Database& db = u.dm->mainDatabase;
    auto* konto = d.findChild<QLineEdit*>(QStringLiteral("KtoSMaskEdit"));
    auto* text = d.findChild<QComboBox*>(QStringLiteral("BTextCBox"));
    auto* betrag = d.findChild<TNumberEdit*>(QStringLiteral("BetragNumberEdit"));
    const auto tippen = [&] {
        konto->setText(QStringLiteral("4000"));
        d.KtoSMaskEditOnExit();
        text->setEditText(QStringLiteral("Strom"));
        betrag->setText(QStringLiteral("12,34"));
        betrag->ParseText();
    };
    int vorher = d.Z.LetzteBNR;
    bool gebucht = true;
    const auto programm = [&] {
        d.OKBtnClick();
        gebucht = gebucht && d.Z.LetzteBNR != vorher;
        vorher = d.Z.LetzteBNR;
    };

    const int bankKonto =
        db.scalar(QStringLiteral("select KNR from OBJBANKEN where ONR = 1 and BANKNR = :B"), {{QStringLiteral("B"), u.bankNr}}).toInt();
    BuchenDaten daten(db);
    int beleg = belegZaehler(db);
    int bnr = -1;
    QList<int> liste;
    QList<LetzteBuchungen::Zeile> zeilen;
    QStandardItemModel historieModell(0, 13);
    // shown as the dialog shows them: the label and the history in a table; the
    // children are made after their parent, so they are gone before it
    QWidget anzeige;
    QLabel saldo(&anzeige);
    QTableView historienTabelle(&anzeige);
    historienTabelle.setModel(&historieModell);
    anzeige.show();
    const auto referenz = [&] {
        Buchungszeile z{.ONR = 1, .KSoll = 4000, .KHaben = bankKonto, .KlasseSoll = 1, .KlasseHaben = 20,
                        .BankNrSoll = -1, .BankNrHaben = u.bankNr, .Datum = QDate::currentDate(),
                        .WDatum = QDate::currentDate(), .Mwst = 0.0, .Betrag = 12.34, .BelegNr = beleg, .Text = QStringLiteral("Strom")};
        {
            UnitOfWork uow(db);
            bnr = u.routinen->InsertBuchung(z);
            daten.SaveBelegNr(1, ++beleg);
            uow.commit();
        }
        // the bank's balance and the history shown, as the dialog shows them
        const QString stand = BuchenRegeln::SaldoText(daten.bank(u.bankNr).KSTAND, QStringLiteral("€"));
        saldo.setText(stand);
        const QString stil = BuchenRegeln::IstRot(stand) ? QStringLiteral("color: red;") : QString();
        if (saldo.styleSheet() != stil)
            saldo.setStyleSheet(stil);
        LetzteBuchungen::vorne(liste, bnr);
        zeilen = LetzteBuchungen::lesen(db, 1, 0, LetzteBuchungen::parameter(liste), QStringLiteral("€"));
        historieModell.removeRows(0, historieModell.rowCount());
        for (const LetzteBuchungen::Zeile& h : zeilen) {
            QList<QStandardItem*> zeile;
            for (const QString& t : {h.haus, h.datum, h.wdatum, h.konto, h.gegenkonto, h.belegNr, h.bemerkung, h.text, h.mwst,
                                     h.betrag, QString::number(h.bnr), QString::number(h.opBetrag, 'f', 2), QString::number(h.lbnr)})
                zeile << new QStandardItem(t);
            for (int spalte : {5, 8, 9})
                zeile[spalte]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            historieModell.appendRow(zeile);
        }
    };

    for (int i = 0; i < LetzteBuchungen::kPlaetze; ++i) {
        tippen();
        programm();
    }
    QStringList historienZeilen;
    if (auto* historienListe = d.findChild<QTableView*>(QStringLiteral("Akt20Grid")); historienListe && historienListe->model()) {
        const QAbstractItemModel& m = *historienListe->model();
        for (int r = 0; r < m.rowCount(); ++r)
            historienZeilen << QStringList{m.index(r, 0).data().toString(), m.index(r, 1).data().toString(),
                                           m.index(r, 2).data().toString(), m.index(r, 3).data().toString(),
                                           m.index(r, 4).data().toString(), m.index(r, 7).data().toString(),
                                           m.index(r, 8).data().toString(), m.index(r, 9).data().toString()}
                                   .join(u'|');
    }
    const Ergebnis vomProgramm{letzteBuchung(db, d.Z.LetzteBNR), belegNachBuchung(db, d.Z.LetzteBNR), historienZeilen};
    beleg = belegZaehler(db);
    for (int i = 0; i < LetzteBuchungen::kPlaetze; ++i)
        referenz();
    const Ergebnis vonReferenz{letzteBuchung(db, bnr), belegNachBuchung(db, bnr), historie(zeilen)};
    const QString unterschied = vergleichen(vomProgramm, vonReferenz);
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(unterschied);
    if (!gebucht)
        bench::verschiedeneErgebnisse(QStringLiteral("the dialog did not post"));

    bench::imWechsel(state, "&Buchen until ready for the next entry", programm, referenz, 1.2, [&](bool istProgramm) {
        if (istProgramm)
            tippen();
    });
    if (!gebucht)
        bench::verschiedeneErgebnisse(QStringLiteral("the dialog did not post in every round"));
    state.counters["history_rows"] = zeilen.size();
}

}

BENCHMARK(BM_BuchenBisBereitImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}
