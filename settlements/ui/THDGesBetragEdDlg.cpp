#include "settlements/ui/THDGesBetragEdDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/THDGesBetragDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kAbfrage = QStringLiteral(
    "select NR, hdbuch.bnr, hdbuch.Betrag, Art, datum, ksoll, khaben, belegnr, buchung.betrag, buchung.text, kbew, kverteilung, kbez, "
    "kuschlnr1, kuschlnr2, kuschlproz1, kuschlproz2, onrsoll, bheiz, iheizk, kkstnr, betrag_ges, betrag_material from hdbuch, buchung, konten "
    "where hdbuch.bnr=buchung.bnr and konten.onr=buchung.onrsoll and konten.knr=buchung.ksoll and (ONRSOLL=:ONR or ONRHABEN=:ONR2) "
    "and Art=:ART and hdbuch.Text=:Text ");

QString bedingungSql(THDGesBetragEdDlg::Seitenbedingung b)
{
    using S = THDGesBetragEdDlg::Seitenbedingung;
    switch (b) {
    case S::SeiteVerteilt: return QStringLiteral("and KBEW=:KBEW and konten.kverteilung='J' ");
    case S::SeiteNichtVerteilt: return QStringLiteral("and KBEW=:KBEW and konten.kverteilung='N' ");
    case S::BeideSeiten: return QStringLiteral("and (KBEW=:KBEW or (KBEW='J' or KBEW='N')) ");
    case S::Seite: break;
    }
    return QStringLiteral("and KBEW=:KBEW ");
}

}

THDGesBetragEdDlg::THDGesBetragEdDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("HDGesBetragEdDlg"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    auto wert = [this, kopf](int zeile, const QString& titel, const char* name) {
        kopf->addWidget(new QLabel(titel, this), zeile, 0);
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        kopf->addWidget(l, zeile, 1);
        return l;
    };
    m_art = wert(0, QStringLiteral("Art"), "LabelArt");
    m_text = wert(1, QStringLiteral("Tätigkeit oder Dienstleistung"), "LabelText");
    m_betrag = wert(2, QStringLiteral("Anteil §35 a"), "LabelBetrag");
    m_verteilung = wert(3, QStringLiteral("Zu verteilen nach"), "LabelVerteilung");
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Darin enthaltene Buchungen:"), this), 1);
    m_bearbeiten = new QPushButton(QStringLiteral("&Buchung bearbeiten"), this);
    m_bearbeiten->setObjectName(QStringLiteral("BtnBuchEd"));
    m_bearbeiten->setToolTip(QStringLiteral("Hinzufügen"));
    zeile->addWidget(m_bearbeiten);
    v->addLayout(zeile);
    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Konto (S)"), QStringLiteral("Konto (H)"), QStringLiteral("Beleg-Nr."),
                                       QStringLiteral("Text"), QStringLiteral("Betrag"), QStringLiteral("Anteil §35a"), QStringLiteral("Umlage")});
    m_grid->setColumnHidden(7, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    Fensterteile::gridSetupVerbinden(m_grid);
    QToolButton* gridSetup = Fensterteile::gridEinstellungen(this, m_grid);
    gridSetup->setObjectName(QStringLiteral("ImageGridSetup"));
    zeile->addWidget(gridSetup);
    v->addWidget(m_grid, 1);
    v->addWidget(new QLabel(QStringLiteral("GB = Geringfügige Beschäftigung (Minijob)    SB = Sozialvers.pflichtige Beschäfrigung\n"
                                           "HD = Haushaltsnahe Diensleistung    HL = Handwerkerleistung"),
                            this));
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("OKBtn"));
    m_zurueck->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_hilfe = new QPushButton(QStringLiteral(" &Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HelpBtn"));
    m_hilfe->setShortcut(QKeySequence(QStringLiteral("F1")));
    bar->addWidget(m_zurueck);
    bar->addWidget(m_hilfe);
    v->addLayout(bar);
    setFixedSize(760, 480);

    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { BtnBuchEdClick(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { BtnBuchEdClick(); });
    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(172); });
    TVars::ApplyVistaLook(this);
    TVars::LoadGridOptions(m_grid);
}

THDGesBetragEdDlg::~THDGesBetragEdDlg()
{
    TVars::SaveGridOptions(m_grid);
}

bool THDGesBetragEdDlg::Execute(const HDBerechnung::Zeile& zeile)
{
    m_zeile = zeile;
    m_art->setText(THDGesBetragDlg::artKurz(zeile.art));
    m_text->setText(zeile.text);
    m_betrag->setText(formatFloat(QStringLiteral("##,##0.00"), zeile.betrag));
    const QString name = m_db.scalar(bewohnerSeite ? QStringLiteral("select bez from buschlu where ONR=:ONR and NR=:NR")
                                                   : QStringLiteral("select bez from euschlu where ONR=:ONR and NR=:NR"),
                                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), zeile.key1}})
                             .toString()
                             .trimmed();
    m_verteilung->setText(name);
    m_bearbeitet = false;
    exec();
    return m_bearbeitet;
}

void THDGesBetragEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AktGrid = m_grid;
    OpenBookings();
}

int THDGesBetragEdDlg::anzahl() const
{
    return m_grid->rowCount();
}

void THDGesBetragEdDlg::OpenBookings()
{
    const int aktuell = m_grid->currentRow() >= 0 && m_grid->currentRow() < m_bnr.size() ? m_bnr[m_grid->currentRow()] : -1;
    m_grid->setRowCount(0);
    m_bnr.clear();
    Query q(m_db, kAbfrage + bedingungSql(bedingung) + QStringLiteral("and KUSCHLNR1=:KUSCHLNR and (wdatum>=:dt1 and wdatum<=:dt2) order by art, datum"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("ONR2"), onr);
    q.bind(QStringLiteral("ART"), m_zeile.art);
    q.bind(QStringLiteral("Text"), m_zeile.text);
    q.bind(QStringLiteral("KBEW"), bewohnerSeite ? QStringLiteral("J") : QStringLiteral("N"));
    q.bind(QStringLiteral("KUSCHLNR"), m_zeile.key1);
    q.bind(QStringLiteral("dt1"), abrVon);
    q.bind(QStringLiteral("dt2"), abrBis);
    q.exec();
    const QString geld = Vars && !Vars->Geldsymbol.isEmpty() ? Vars->Geldsymbol : QStringLiteral("€");
    const QString umlage = bewohnerSeite ? QStringLiteral("select bez from buschlu where ONR=:ONR and NR=:NR")
                                         : QStringLiteral("select bez from euschlu where ONR=:ONR and NR=:NR");
    while (q.next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        m_bnr << q.value(1).toInt();
        auto zelle = [&](int c, const QString& t, bool rechts = false) {
            auto* i = new QTableWidgetItem(t);
            if (rechts)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, i);
        };
        zelle(0, q.value(4).toDate().toString(QStringLiteral("dd.MM.yy")));
        zelle(1, q.value(5).toString());
        zelle(2, q.value(6).toString());
        zelle(3, q.value(7).toString());
        zelle(4, q.value(9).toString());
        zelle(5, formatFloat(QStringLiteral("#,##0.00 "), q.value(8).toDouble()) + geld, true);
        zelle(6, formatFloat(QStringLiteral("#,##0.00 "), q.value(2).toDouble()) + geld, true);
        zelle(7, m_db.scalar(umlage, {{QStringLiteral("ONR"), q.value(17)}, {QStringLiteral("NR"), q.value(13)}}).toString().trimmed());
    }
    const int pos = m_bnr.indexOf(aktuell);
    if (!m_bnr.isEmpty())
        m_grid->selectRow(pos >= 0 ? pos : 0);
}

void THDGesBetragEdDlg::BtnBuchEdClick()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_bnr.size()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    CommandCall call;
    call.buchungNr = m_bnr[r];
    CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchAndernClick"), QStringLiteral("&Buchung bearbeiten"), call);
    // The booking dialog answers -1 when it did not change the posting.
    if (!call.geaendert || call.buchungNr < 0)
        return;
    OpenBookings();
    m_bearbeitet = true;
}

}
