#include "accounting/ui/TRAPListDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

namespace {
const QString kSpalten = QStringLiteral(
    "select onrsoll,betrag,datum,wdatum,text,kstrsoll, kstrhaben,ksoll,khaben,belegnr,mwst,bnr, lbnr, artsoll, arthaben from buchung "
    "where bnr in ");
constexpr int kBlock = 200;

QString leerText()
{
    return Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
}
}

TRAPListDlg::TRAPListDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_zeilen(std::make_shared<report::ReportRows>())
{
    setObjectName(QStringLiteral("RAPListDlg"));
    setWindowTitle(QStringLiteral("Liste der Rechnungsbgrenzungsbuchungen"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"));
    auto* druck = addBarButton(bar, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    auto* haus = new QLabel(QStringLiteral("Objekt ") + (Vars ? Vars->AktHausText : QString()), this);
    haus->setObjectName(QStringLiteral("LabelHaus"));
    bar->addWidget(haus);
    main->addLayout(bar);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(druck, &QPushButton::clicked, this, &TRAPListDlg::drucken);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(507); });

    auto* titel = new QLabel(QStringLiteral("Rechnungsbgrenzung"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    main->addWidget(titel);

    m_grid = new QTableWidget(0, 12, this);
    m_grid->setObjectName(QStringLiteral("cxGridRAP"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Datum"), QStringLiteral("W-Datum"),
                                       QStringLiteral("Konto (Soll)"), QStringLiteral("Konto (Haben)"), QStringLiteral("Bel.-Nr."),
                                       QStringLiteral("Text"), QStringLiteral("Ust."), QStringLiteral("Betrag"), QStringLiteral("KSOLL"),
                                       QStringLiteral("KHABEN"), QStringLiteral("BNR")});
    for (int c = 9; c < 12; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    main->addWidget(m_grid, 1);
    m_leer = new QLabel(QStringLiteral("< Keine Buchungen im eingestellten Zeitraum zur Anzeige >"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("LeerText"));
    m_leer->move(20, 20);
    m_leer->adjustSize();
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SummeBetrag"));
    m_summe->setAlignment(Qt::AlignRight);
    main->addWidget(m_summe);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TRAPListDlg::buchungAendern);

    auto* knoepfe = new QHBoxLayout;
    auto* aendern = new QPushButton(QStringLiteral("Buchung ändern"), this);
    aendern->setObjectName(QStringLiteral("BuchungAendernBtn"));
    auto* auszug = new QPushButton(QStringLiteral("Kontoauszug"), this);
    auszug->setObjectName(QStringLiteral("KontoauszugBtn"));
    knoepfe->addWidget(aendern);
    knoepfe->addWidget(auszug);
    knoepfe->addStretch(1);
    main->addLayout(knoepfe);
    connect(aendern, &QPushButton::clicked, this, &TRAPListDlg::buchungAendern);
    connect(auszug, &QPushButton::clicked, this, &TRAPListDlg::kontoauszug);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);
    resize(960, 520);
    setFixedSize(size());
    laden({});
}

void TRAPListDlg::laden(const QList<int>& buchungen)
{
    m_buchungen = buchungen;
    anzeigen(-1);
}

// The rows of the listed bookings, read in blocks of bound numbers.
void TRAPListDlg::anzeigen(int bnr)
{
    auto zeilen = std::make_shared<report::ReportRows>();
    QList<QVariantList> alle;
    QStringList felder;
    for (qsizetype start = 0; start < std::max<qsizetype>(1, m_buchungen.size()); start += kBlock) {
        const QList<int> block = m_buchungen.mid(start, kBlock);
        QStringList namen;
        SqlParams p;
        for (int i = 0; i < block.size(); ++i) {
            namen << QStringLiteral(":B%1").arg(i);
            p.insert(QStringLiteral("B%1").arg(i), block[i]);
        }
        if (block.isEmpty()) {
            namen << QStringLiteral(":B0");
            p.insert(QStringLiteral("B0"), -1);
        }
        Query q(m_db, kSpalten + u'(' + namen.join(u',') + u')');
        q.bind(p);
        q.exec();
        if (felder.isEmpty())
            for (int i = 0; i < q.columnCount(); ++i)
                felder << q.columnName(i);
        while (q.next())
            alle << q.takeRow();
    }
    zeilen = std::make_shared<report::ReportRows>(felder);
    for (QVariantList& r : alle)
        zeilen->append(std::move(r));
    m_zeilen = zeilen;

    const int n = m_zeilen->rowCount();
    m_grid->setRowCount(n);
    double summe = 0;
    const QString datum = QStringLiteral("dd.MM.yyyy");
    for (int r = 0; r < n; ++r) {
        auto v = [&](const char* f) { return m_zeilen->value(r, QString::fromLatin1(f)); };
        const QVariant mwst = v("MWST");
        summe += v("BETRAG").toDouble();
        const QStringList zellen{
            v("ONRSOLL").toString(),
            v("DATUM").toDate().toString(datum),
            v("WDATUM").toDate().toString(datum),
            v("KSTRSOLL").toString(),
            v("KSTRHABEN").toString(),
            v("BELEGNR").toString(),
            v("TEXT").toString(),
            mwst.isNull() || mwst.toDouble() == 0 ? QString() : formatFloat(QStringLiteral("#.##%"), mwst.toDouble()),
            formatFloat(QStringLiteral("#,##0.00"), v("BETRAG").toDouble()),
            v("KSOLL").toString(),
            v("KHABEN").toString(),
            v("BNR").toString()};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* it = new QTableWidgetItem(zellen[c]);
            if (c == 8)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, it);
        }
    }
    m_leer->setVisible(n == 0);
    m_summe->setText(QStringLiteral("Summe: ") + formatFloat(QStringLiteral("#,##0.00 €"), summe));
    m_status->setText(statusText());
    if (n > 0) {
        m_grid->selectRow(0);
        setAktuelleBuchung(bnr);
    }
}

QString TRAPListDlg::statusText() const
{
    return QStringLiteral("Buchungen: ") + QString::number(m_zeilen->rowCount());
}

int TRAPListDlg::aktuelleBuchung() const
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen->rowCount())
        return -1;
    return m_zeilen->value(r, QStringLiteral("BNR")).toInt();
}

void TRAPListDlg::setAktuelleBuchung(int bnr)
{
    for (int r = 0; r < m_zeilen->rowCount(); ++r)
        if (m_zeilen->value(r, QStringLiteral("BNR")).toInt() == bnr) {
            m_grid->selectRow(r);
            return;
        }
}

void TRAPListDlg::buchungAendern()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen->rowCount()) {
        MsgDlg(leerText(), MsgKind::Information);
        return;
    }
    const int bnr = m_zeilen->value(r, QStringLiteral("BNR")).toInt();
    const QVariant lbnr = m_zeilen->value(r, QStringLiteral("LBNR"));
    if (lbnr.isNull()) {
        // The booking dialog's change: it frees the shared dialog only when it made it.
        CommandCall call;
        call.buchungNr = bnr;
        CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchAndernClick"), QStringLiteral("Buchung ändern"), call);
        if (!call.geaendert || call.buchungNr == -1)
            return;
        const int neu = call.buchungNr;
        std::replace(m_buchungen.begin(), m_buchungen.end(), bnr, neu);
        if (!m_buchungen.contains(neu))
            m_buchungen << neu;
        Geaendert = true;
        anzeigen(neu);
        return;
    }
    if (!WindowRegistry::instance().has(QStringLiteral("TSLEVZeigForm"))) {
        // Says that the viewer is not available; nothing was changed.
        QVariantMap f;
        WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Buchung ändern"));
        return;
    }
    QVariantMap f{{QStringLiteral("LBNR"), lbnr.toInt()}, {QStringLiteral("OPNR"), -1}, {QStringLiteral("Bearbeiten"), true}};
    WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Buchung ändern"));
    Geaendert = true;
    anzeigen(bnr);
    sammlerPositionieren(f.value(QStringLiteral("LBNR"), lbnr).toInt(), bnr);
}

void TRAPListDlg::sammlerPositionieren(int lbnr, int bnr)
{
    // On the collective's own row when it is listed, else on a row of the
    // collective: the one the user stood on while it still belongs to it.
    int teil = -1;
    for (int r = 0; r < m_zeilen->rowCount(); ++r) {
        if (m_zeilen->value(r, QStringLiteral("BNR")).toInt() == lbnr) {
            m_grid->selectRow(r);
            return;
        }
        const QVariant l = m_zeilen->value(r, QStringLiteral("LBNR"));
        if (!l.isNull() && l.toInt() == lbnr && (teil < 0 || m_zeilen->value(r, QStringLiteral("BNR")).toInt() == bnr))
            teil = r;
    }
    if (teil >= 0)
        m_grid->selectRow(teil);
}

void TRAPListDlg::kontoauszug()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_zeilen->rowCount()) {
        MsgDlg(leerText(), MsgKind::Information);
        return;
    }
    const bool bankSoll = m_zeilen->value(r, QStringLiteral("ARTSOLL")).toInt() == 20;
    const int knr = m_zeilen->value(r, bankSoll ? QStringLiteral("KHABEN") : QStringLiteral("KSOLL")).toInt();
    if (Vars) {
        Vars->GewaehltKNR = knr;
        Vars->AktionsCode = 2;
    }
    CommandRegistry::instance().run(QStringLiteral("KontextAktion"), QStringLiteral("Kontoauszug"));
    m_status->setText(statusText());
}

void TRAPListDlg::drucken()
{
    report::Berichtstexte.BerichtTitel = QStringLiteral("Liste der Rechnungsabgrenzungsbuchungen");
    report::Berichtstexte.BerichtHaus = QStringLiteral("WEG ") + (Vars ? Vars->AktHausText : QString());
    auto zeilen = m_zeilen;
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("TWEGVermoegenRAP"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("TWEGVermoegenRAP"), binder);
    QRDPrWasDlg->exec();
}

}
