#include "settlements/ui/TVerListeDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/THausAuswDlg.h"
#include "settlements/Versammlungen.h"
#include "settlements/ui/TVersDatDlg.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kListeLeer = QStringLiteral("Die Liste ist leer.");
const QString kNummerUngueltig =
    QStringLiteral("Die eingegebene Versammlungsnummer ist entweder bereits vergeben oder ungültig. Bitte erneut eingeben.");
}

TVerListeDlg::TVerListeDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("VerListeDlg"));
    setWindowTitle(QStringLiteral("Übersicht über Versammlungen"));
    auto* bar = new QHBoxLayout;
    m_auswahl = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"));
    bar->addSpacing(20);
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("btnNeu"), QStringLiteral("&Neu"));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("btnBearbeiten"), QStringLiteral("&Bearbeiten"));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("btnLoeschen"), QStringLiteral("&Löschen"));
    m_kopieren = Fensterteile::barButton(bar, this, QStringLiteral("btnCopy"), QStringLiteral("Kopieren nach ..."));
    bar->addStretch();
    m_auswahl->setDefault(true);

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(360);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Fensterteile::label(this, QStringLiteral("Objekt:"), m_haus));
    kopf->addWidget(m_haus);
    kopf->addWidget(m_hausSuche);
    kopf->addStretch();

    m_grid = new QTableWidget(0, 9, this);
    m_grid->setObjectName(QStringLiteral("cxGridVerListe"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Vers.-Nr."), QStringLiteral("Objekt"), QStringLiteral("Datum"), QStringLiteral("Zeit"),
                                       QStringLiteral("Strasse"), QStringLiteral("PLZ Ort"), QStringLiteral("Versammlungsleiter"),
                                       QStringLiteral("Protokollführer"), QStringLiteral("Stimmrecht nach Schlüssel")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    Fensterteile::gridSetupVerbinden(m_grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(kopf);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_status);
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(990, schirm.width() - 40), std::min(720, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TVerListeDlg"), this);

    zielHausWaehlen = [this](int& onr) {
        THausAuswDlg dlg(m_db, this);
        dlg.ONR = -1;
        dlg.NurWEG = true;
        if (dlg.exec() != QDialog::Accepted)
            return false;
        onr = dlg.ONR;
        return true;
    };
    nummerEingeben = [this](QString& eingabe) {
        QInputDialog box(this);
        box.setWindowTitle(QStringLiteral("Versammlung kopieren"));
        box.setLabelText(QStringLiteral("Geben Sie die neue Versammlungsnummer (Zahl) an:"));
        box.setTextValue(QString());
        if (box.exec() != QDialog::Accepted)
            return false;
        eingabe = box.textValue();
        return true;
    };
    versammlungsdaten = [this](int onr, int vernr) {
        TVersDatDlg dlg(m_db, onr, vernr, this);
        return dlg.exec() == QDialog::Accepted;
    };

    {
        QSignalBlocker b(m_haus);
        if (DM_2) {
            EntryList haeuser;
            int haus = Vars ? Vars->AktONR : 0;
            FillEntryCombo(*m_haus, haeuser, DM_2->FillHausList(haeuser, haus, -1));
        }
    }

    connect(m_auswahl, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { btnNeuClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { btnBearbeitenClick(); }));
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { btnBearbeitenClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { btnLoeschenClick(); }));
    connect(m_kopieren, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { btnCopyClick(); }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { StatuszeileZeigen(); });
    ListeLaden();
    TVars::LoadGridOptions(m_grid);
}

TVerListeDlg::~TVerListeDlg()
{
    TVars::SaveGridOptions(m_grid);
}

void TVerListeDlg::done(int r)
{
    TVars::SaveFormPos(QStringLiteral("TVerListeDlg"), this);
    QDialog::done(r);
}

int TVerListeDlg::hausNr() const { return m_haus->currentIndex() < 0 ? 0 : m_haus->currentData().toInt(); }

int TVerListeDlg::markierteNummer() const
{
    const int r = m_grid->currentRow();
    return r < 0 || r >= m_grid->rowCount() ? 0 : m_grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void TVerListeDlg::befehleFreigeben(bool frei)
{
    m_bearbeiten->setEnabled(frei);
    m_loeschen->setEnabled(frei);
    m_kopieren->setEnabled(frei);
}

void TVerListeDlg::ListeLaden(int nummer)
{
    QSignalBlocker b(m_grid);
    m_grid->setRowCount(0);
    Query q(m_db, QStringLiteral("select VERNR, ONR, VERDAT, VERZEIT, VERSTR, VERPLZORT, VLNAME, PFNAME, USCHL from VERSAMMLUNG "
                                 "where ONR = :IONR order by VERNR"));
    q.bind(QStringLiteral("IONR"), hausNr());
    q.exec();
    int zeile = 0;
    while (q.next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        for (int c = 0; c < 9; ++c) {
            QString text;
            if (c == 2)
                text = q.value(c).toDate().toString(QStringLiteral("dd.MM.yyyy"));
            else if (c == 3)
                text = q.value(c).toTime().toString(QStringLiteral("hh:mm"));
            else
                text = q.value(c).toString().trimmed();
            auto* item = new QTableWidgetItem(text);
            if (c == 0)
                item->setData(Qt::UserRole, q.value(0).toInt());
            m_grid->setItem(r, c, item);
        }
        if (q.value(0).toInt() == nummer)
            zeile = r;
    }
    befehleFreigeben(m_grid->rowCount() > 0);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(zeile, 0);
    m_grid->resizeColumnsToContents();
    StatuszeileZeigen();
}

void TVerListeDlg::StatuszeileZeigen()
{
    const int n = markierteNummer();
    m_status->setText(n == 0 ? QString() : QStringLiteral(" ") + Versammlungen::statuszeile(Versammlungen::lesen(m_db, hausNr(), n)));
}

void TVerListeDlg::HausCBoxChange() { ListeLaden(); }

void TVerListeDlg::OKBtnClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    a.onr = hausNr();
    a.vernr = n;
    a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(m_db, a.onr, a.vernr));
    accept();
}

void TVerListeDlg::btnNeuClick()
{
    if (hausNr() <= 0)
        return;
    if (versammlungsdaten(hausNr(), 0))
        ListeLaden(AktuelleVersammlung::instanz().onr == hausNr() ? AktuelleVersammlung::instanz().vernr : 0);
}

void TVerListeDlg::btnBearbeitenClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    if (versammlungsdaten(hausNr(), n))
        ListeLaden(n);
}

void TVerListeDlg::btnLoeschenClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        befehleFreigeben(false);
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    // The agenda, participants and ballots go with the meeting: asked first.
    if (MsgDlg(QStringLiteral("Versammlung %1 mit Tagesordnung, Teilnehmern und Stimmen löschen?").arg(n), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    Versammlungen::loeschen(m_db, hausNr(), n);
    ListeLaden();
}

void TVerListeDlg::btnCopyClick()
{
    const int n = markierteNummer();
    if (n == 0) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Soll die Versammlung mit der Nummer %1 (einschl. erstellter Themen) wirklich kopiert werden?").arg(n),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int quelle = hausNr();
    int ziel = -1;
    if (!zielHausWaehlen(ziel) || ziel <= 0)
        return;
    int neu = 0;
    for (;;) {
        QString eingabe;
        const bool ok = nummerEingeben(eingabe);
        const QString t = eingabe.trimmed();
        const bool aufgegeben = !ok || t.isEmpty() || t == QLatin1String("0");
        if (!aufgegeben) {
            neu = Versammlungen::nummer(t);
            if (neu > 0 && Versammlungen::nummerFrei(m_db, ziel, neu))
                break;
        }
        MsgDlg(kNummerUngueltig, MsgKind::Information);
        if (aufgegeben)
            return;
    }
    Versammlungen::kopieren(m_db, quelle, n, ziel, neu);
    ListeLaden(n);
    MsgDlg(QStringLiteral("Die Versammlung wurde kopiert. Bearbeiten Sie die kopierte Versammlung und weisen dieser die Teilnehmer zu."),
           MsgKind::Information);
}

}
