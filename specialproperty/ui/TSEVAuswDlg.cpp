#include "specialproperty/ui/TSEVAuswDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVVertraege.h"
#include "specialproperty/ui/SEVListen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TSEVAuswDlg::TSEVAuswDlg(SEVDaten& daten, QWidget* parent)
    : QDialog(parent)
    , m_db(daten.SEVIBDataSet.database())
    , m_daten(daten)
    , m_query(m_db, QStringLiteral("SEVIBQuery"), QStringLiteral("select * from SEVERTRAG"))
{
    setObjectName(QStringLiteral("SEVAuswDlg"));
    setWindowTitle(QStringLiteral("Einen Vertrag auswählen"));
    m_daten.vertragsTexte(m_query);
    m_query.setCaption(QStringLiteral("ONR"), QStringLiteral("Obj."));

    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswählen"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"));
    bar->addStretch(1);

    auto* filter = new QHBoxLayout;
    m_nurHaus = new QRadioButton(QStringLiteral(" &Objekt"), this);
    m_nurHaus->setObjectName(QStringLiteral("NurHRButton"));
    m_alleHaeuser = new QRadioButton(QStringLiteral("&Alle Objekte"), this);
    m_alleHaeuser->setObjectName(QStringLiteral("AlleORButton"));
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(280);
    m_haus->installEventFilter(this);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("VertraegeCBox"));
    m_zeit->addItems({QStringLiteral("Aktuelle Verträge"), QStringLiteral("Abgelaufene Verträge"), QStringLiteral("Alle")});
    m_zeit->setCurrentIndex(SEVVertraege::Alle);
    m_zeit->installEventFilter(this);
    filter->addWidget(m_nurHaus);
    filter->addWidget(m_haus);
    filter->addWidget(m_hausSuche);
    filter->addWidget(m_alleHaeuser);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("Anzeige:"), this));
    filter->addWidget(m_zeit);
    filter->addStretch(1);

    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte Suchbegriff eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    m_suche->edit->setObjectName(QStringLiteral("SuchF4Edit"));
    m_suche->beenden->setObjectName(QStringLiteral("AlleBitBtn"));
    m_suchen = Fensterteile::knopf(this, QStringLiteral("ImageNebenSuchEdit"), QStringLiteral("Suche"), QStringLiteral("Suche starten"));
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(m_suche->edit, 1);
    suchzeile->addWidget(m_suchen);
    suchzeile->addWidget(m_suche->hinweis);
    suchzeile->addWidget(m_suche->beenden);

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridSEVAusw"), m_query);
    m_grid->installEventFilter(this);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    lay->addLayout(suchzeile);
    lay->addWidget(m_grid, 1);
    resize(749, 534);
    setMinimumSize(749, 534);
    setMaximumSize(2048, 2048);
    TVars::LoadFormPos(QStringLiteral("SEVAuswDlg"), this);
    TVars::ApplyVistaLook(this);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        bool gewaehlt = false;
        {
            const QSignalBlocker b(m_haus);
            gewaehlt = TVars::HausComboSelect(m_haus);
        }
        if (gewaehlt)
            HausCBoxChange();
    }));
    connect(m_alleHaeuser, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { laden(); }));
    connect(m_zeit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { laden(); }));
    connect(m_suche->edit, &QLineEdit::returnPressed, this, Fensterteile::geschuetzt(this, [this] { SuchBitBtnClick(); }));
    connect(m_suche->edit, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
        // Tab starts the search as Enter does; an empty field only asks on Enter.
        if (!m_suche->text().isEmpty())
            laden();
    }));
    connect(m_suchen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SuchBitBtnClick(); }));
    connect(m_suche->beenden, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AlleBitBtnClick(); }));
    Fensterteile::zeileVerbinden(m_grid, m_query);
}

TSEVAuswDlg::~TSEVAuswDlg() = default;

void TSEVAuswDlg::setHaeuser(const EntryList& haeuser)
{
    const QSignalBlocker b(m_haus);
    FillEntryCombo(*m_haus, haeuser, 0);
}

void TSEVAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_bereit = false;
    m_altONR = AuswONR;
    m_altSEVKNR = AuswSEVKNR;
    m_suche->prompt();
    {
        const QSignalBlocker b(m_haus);
        int index = AuswONR > 0 ? m_haus->findData(AuswONR) : -1;
        if (index < 0 && m_haus->count() > 0) {
            index = 0;
            AuswONR = m_haus->itemData(0).toInt();
        }
        m_haus->setCurrentIndex(index);
    }
    m_nurHaus->setChecked(true);
    m_bereit = true;
    laden();
    m_grid->setFocus();
}

void TSEVAuswDlg::laden()
{
    if (!m_bereit)
        return;
    SEVVertraege::Filter f;
    f.zeit = SEVVertraege::Zeit(m_zeit->currentIndex());
    f.einHaus = m_nurHaus->isChecked();
    f.haus = AuswONR;
    f.verwNr = Vars && !Vars->AlleObjekte ? Vars->AktVerwNr : -1;
    f.suchtext = m_suche->text();
    SEVVertraege::listeSetzen(m_query, f);
    // A firm's contracts of all houses: a screen at once, the rest on the event loop.
    m_query.setFetchInPages(kErsteZeilen);
    m_query.open();
    vertragsSpalten(m_grid, m_query, false);
    // The chosen contract, read up to where it stands.
    if (AuswSEVKNR > 0 && !m_query.locate(QStringLiteral("ONR;SEVKNR"), QVariantList{AuswONR, AuswSEVKNR}) && !m_query.isEmpty())
        m_query.first();
}

void TSEVAuswDlg::HausCBoxChange()
{
    if (!m_bereit || m_haus->currentIndex() < 0)
        return;
    m_nurHaus->setChecked(true);
    AuswONR = m_haus->currentData().toInt();
    laden();
}

void TSEVAuswDlg::SuchBitBtnClick()
{
    if (m_suche->zeigtPrompt()) {
        m_suche->edit->setFocus();
        return;
    }
    if (m_suche->text().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte einen Suchtext eingeben."), MsgKind::Information);
        return;
    }
    laden();
}

void TSEVAuswDlg::AlleBitBtnClick()
{
    m_suche->prompt();
    laden();
}

void TSEVAuswDlg::OKBtnClick()
{
    if (!m_query.isOpen() || m_query.isEmpty()) {
        TaskMsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), QString(), TaskOK,
                   MsgKind::Information, QStringLiteral("Informationen"));
        return;
    }
    AuswONR = m_query.value(QStringLiteral("ONR")).toInt();
    AuswSEVKNR = m_query.value(QStringLiteral("SEVKNR")).toInt();
    accept();
}

void TSEVAuswDlg::done(int r)
{
    if (r != Accepted) {
        AuswONR = m_altONR;
        AuswSEVKNR = m_altSEVKNR;
    }
    m_bereit = false;
    m_query.close();
    TVars::SaveFormPos(QStringLiteral("SEVAuswDlg"), this);
    QDialog::done(r);
}

bool TSEVAuswDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == m_grid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Fensterteile::ausfuehren(this, [this] { OKBtnClick(); });
            return true;
        }
        if ((o == m_haus || o == m_zeit) && TVars::EnterToTab(static_cast<QWidget*>(o), k, this))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

}
