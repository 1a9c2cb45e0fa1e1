#include "masterdata/ui/TBankListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/ui/EntryCombo.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankEdDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TBankListDlg::TBankListDlg(Dataset& banken, QWidget* parent)
    : QDialog(parent)
    , m_ds(banken)
    , m_db(banken.database())
    , m_alterSelect(banken.selectSql())
{
    setObjectName(QStringLiteral("BankListDlg"));
    setWindowTitle(QStringLiteral("Bestandskonten"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Aus&wahl"), QKeySequence(QStringLiteral("Ctrl+W")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu   "), QKeySequence(QStringLiteral("Ctrl+N")));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Art:"), this));
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("ArtComboBox"));
    m_art->addItems({QStringLiteral("Banken"), QStringLiteral("Kassen")});
    bar->addWidget(m_art);
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_abbruch->hide();

    auto* titel = new QLabel(QStringLiteral("Liste der Bestandskonten"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridBanken"), m_ds);
    Fensterteile::gridSetupVerbinden(m_grid);

    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte mindestens 3 Zeichen eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausComboBox"));
    m_haus->setMinimumWidth(260);
    m_hausAuswahl = new QPushButton(QStringLiteral("..."), this);
    m_hausAuswahl->setObjectName(QStringLiteral("HausAuswahlBtn"));
    m_hausAuswahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_hausAuswahl->setFixedWidth(m_hausAuswahl->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    m_hausAuswahl->setAutoDefault(false);
    QHBoxLayout* unten = m_suche->zeile();
    unten->addSpacing(12);
    unten->addWidget(new QLabel(QStringLiteral("Anzeige für Haus:"), this));
    unten->addWidget(m_haus);
    unten->addWidget(m_hausAuswahl);
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(titel);
    lay->addWidget(m_grid, 1);
    lay->addLayout(unten);
    lay->addWidget(m_anzahl);
    resize(919, 495);
    TVars::LoadFormPos(QStringLiteral("TBankListDlg"), this);
    TVars::ApplySizeRules(this, QSize(919, 495));
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);

    // The house choice: "<alle Häuser>" first, then the houses of the administrator.
    if (DM_2 && Vars) {
        EntryList haeuser;
        int haus = -1;
        DM_2->FillHausList(haeuser, haus, -1);
        haeuser.insert(haeuser.begin(), ListEntry{-1, QStringLiteral("<alle Häuser>")});
        FillEntryCombo(*m_haus, haeuser, 0);
    } else {
        m_haus->addItem(QStringLiteral("<alle Häuser>"), -1);
    }

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { reject(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LoeschenBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(10); });
    connect(m_suche->beenden, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SucheBeendenClick(); }));
    connect(m_suche->edit, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_art, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_hausAuswahl, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] {
        if (m_abbruch->isVisible())
            OKBtnClick();
        else
            BearbeitenBtnClick();
    }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    m_bereit = true;
}

TBankListDlg::~TBankListDlg()
{
    TVars::SaveGridOptions(m_grid);
    TVars::SaveFormPos(QStringLiteral("TBankListDlg"), this);
}

void TBankListDlg::setBestaetigen(const QString& caption, bool abbruchZeigen)
{
    m_ok->setText(caption);
    m_abbruch->setVisible(abbruchZeigen);
}

int TBankListDlg::art() const
{
    return m_art->currentIndex() == 1 ? Bestandskonten::Kasse : Bestandskonten::Bankkonto;
}

void TBankListDlg::SucheBeendenClick()
{
    m_suche->prompt();
    ListeLaden();
}

void TBankListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AktGrid = m_grid;
    ListeLaden(BankNr);
}

void TBankListDlg::ListeLaden(int nr)
{
    if (!m_bereit)
        return;
    Bestandskonten::Filter f;
    f.art = art();
    f.nurBLZ = NurBLZ;
    f.filterBLZ = FilterBLZ;
    f.suche = m_suche->text();
    const int haus = m_haus->currentData().isValid() ? m_haus->currentData().toInt() : -1;
    f.haus = haus == -1 ? (m_haus->count() > 1 ? -1 : 0) : haus;
    f.verwNr = Vars ? Vars->AktVerwNr : 0;
    m_ds.close();
    m_ds.setSelectSql(Bestandskonten::listenSelect(f));
    Bestandskonten::listenParameter(m_ds, f);
    m_ds.open();
    const bool kasse = f.art != Bestandskonten::Bankkonto;
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("KURZBEZ"), QStringLiteral("B-Konto")},
                                 {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                                 {SEPAFormat ? QStringLiteral("BIC") : QStringLiteral("BLZ"), SEPAFormat ? QStringLiteral("BIC") : QStringLiteral("BLZ")},
                                 {SEPAFormat ? QStringLiteral("IBAN") : QStringLiteral("KONTO"), SEPAFormat ? QStringLiteral("IBAN") : QStringLiteral("Konto-Nr.")},
                                 {QStringLiteral("KSTAND"), QStringLiteral("Kontostand")},
                                 {QStringLiteral("INHABER"), QStringLiteral("Inhaber")}});
    if (kasse)
        for (const QString& feld : {QStringLiteral("BIC"), QStringLiteral("BLZ"), QStringLiteral("IBAN"), QStringLiteral("KONTO")})
            m_grid->setColumnHidden(m_ds.fieldIndex(feld), true);
    m_anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_ds.recordCount()));
    if ((nr < 0 || !m_ds.locate(QStringLiteral("NR"), nr)) && !m_ds.isEmpty())
        m_ds.first();
    if (focusWidget() != m_suche->beenden)
        m_grid->setFocus();
}

void TBankListDlg::OKBtnClick()
{
    if (m_ds.isEmpty()) {
        BankNr = -1;
    } else {
        const int a = m_ds.value(QStringLiteral("ART")).toInt();
        const QString bez = Fensterteile::feld(m_ds, QStringLiteral("BEZEICHNUNG"));
        const QString blz = Fensterteile::feld(m_ds, QStringLiteral("BLZ"));
        const QString konto = Fensterteile::feld(m_ds, QStringLiteral("KONTO"));
        GewaehlteKurzBez = Fensterteile::feld(m_ds, QStringLiteral("KURZBEZ"));
        BankNr = m_ds.value(QStringLiteral("NR")).toInt();
        AnzeigeText = Bestandskonten::anzeigeText(a, bez, blz, konto, GewaehlteKurzBez);
        BankText = Bestandskonten::bankText(bez, blz, konto, GewaehlteKurzBez);
        IstKasse = a != Bestandskonten::Bankkonto;
    }
    accept();
}

void TBankListDlg::NeuBtnClick()
{
    TBankEdDlg editor(m_ds, this);
    editor.Neu(art());
    const int nr = m_ds.isEmpty() ? -1 : m_ds.value(QStringLiteral("NR")).toInt();
    ListeLaden(nr);
}

void TBankListDlg::BearbeitenBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    TBankEdDlg editor(m_ds, this);
    editor.Kontoart = art();
    editor.Bearbeiten();
    ListeLaden(nr);
}

void TBankListDlg::LoeschenBtnClick()
{
    if (m_ds.isEmpty())
        return;
    if (MsgDlg(Bestandskonten::loeschenFrage(Fensterteile::feld(m_ds, QStringLiteral("BEZEICHNUNG"))), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    switch (Bestandskonten::loeschen(m_db, m_ds.value(QStringLiteral("NR")).toInt())) {
    case Bestandskonten::Loeschen::VonHausVerwendet:
        MsgDlg(Bestandskonten::kMsgVonHausVerwendet, MsgKind::Information);
        break;
    case Bestandskonten::Loeschen::Gebucht:
        MsgDlg(Bestandskonten::kMsgGebucht, MsgKind::Information);
        break;
    case Bestandskonten::Loeschen::Geloescht:
        ListeLaden();
        break;
    }
    m_grid->setFocus();
}

void TBankListDlg::done(int r)
{
    // The bank dataset gets back the select it had before.
    m_ds.close();
    m_ds.clearParams();
    m_ds.setSelectSql(m_alterSelect);
    QDialog::done(r);
}

}
