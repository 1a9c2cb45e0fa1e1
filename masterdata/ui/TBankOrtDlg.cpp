#include "masterdata/ui/TBankOrtDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/BankOrte.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtEDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TBankOrtDlg::TBankOrtDlg(Dataset& bankOrte, QWidget* parent)
    : QDialog(parent)
    , m_ds(bankOrte)
    , m_db(bankOrte.database())
{
    setObjectName(QStringLiteral("BankOrtDlg"));
    auto* bar = new QHBoxLayout;
    m_auswahl = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Aus&wählen"), QKeySequence(QStringLiteral("Ctrl+W")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_auswahl->setDefault(true);

    auto* kopf = new QLabel(QStringLiteral("Liste der Banken"), this);
    kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridBankOrt"), m_ds);
    Fensterteile::gridSetupVerbinden(m_grid);
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));

    m_verzeichnisZeile = new QWidget(this);
    auto* zeile = new QHBoxLayout(m_verzeichnisZeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* blzLabel = new QLabel(QStringLiteral("BLZ:"), m_verzeichnisZeile);
    m_blzSuche = new QLineEdit(m_verzeichnisZeile);
    m_blzSuche->setObjectName(QStringLiteral("EditBLZVerzeichnis"));
    m_blzSuche->setMaxLength(10);
    blzLabel->setBuddy(m_blzSuche);
    m_verzeichnis = new QPushButton(QStringLiteral("Aus BLZ-&Verzeichnis"), m_verzeichnisZeile);
    m_verzeichnis->setObjectName(QStringLiteral("VerzeichnisBtn"));
    zeile->addWidget(blzLabel);
    zeile->addWidget(m_blzSuche);
    zeile->addWidget(m_verzeichnis);
    zeile->addStretch();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(kopf);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_verzeichnisZeile);
    lay->addWidget(m_anzahl);
    resize(640, 474);
    TVars::ApplySizeRules(this, QSize(640, 474));

    Editor = new TBankOrtEDlg(m_ds, this);
    connect(m_auswahl, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AuswahlBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { reject(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LoeschenBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(97); });
    connect(m_verzeichnis, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VerzeichnisBtnClick(); }));
    connect(m_blzSuche, &QLineEdit::returnPressed, this, Fensterteile::geschuetzt(this, [this] { VerzeichnisBtnClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);
}

TBankOrtDlg::~TBankOrtDlg()
{
    TVars::SaveGridOptions(m_grid);
}

void TBankOrtDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AktGrid = m_grid;
    setWindowTitle(BankOrte::listenTitel(Editor->Art));
    m_ds.close();
    m_ds.setParam(QStringLiteral("iART"), Editor->Art);
    m_ds.open();
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("BANK"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("BLZ"), QStringLiteral("BLZ")},
                                 {QStringLiteral("BIC"), QStringLiteral("BIC")}});
    const bool kasse = Editor->Art == BankOrte::Kasse;
    m_grid->setColumnHidden(m_ds.fieldIndex(QStringLiteral("BLZ")), kasse);
    m_grid->setColumnHidden(m_ds.fieldIndex(QStringLiteral("BIC")), kasse);
    if (!m_ds.isEmpty())
        m_ds.first();
    anzahlZeigen();
    const bool bank = Editor->Art == BankOrte::Bank;
    m_verzeichnisZeile->setVisible(bank);
    m_blzSuche->setText(VorgabeBLZ.trimmed());
    // an empty list of banks: the code is what a new user has at hand
    if (bank && m_ds.isEmpty())
        m_blzSuche->setFocus();
    else
        m_grid->setFocus();
}

void TBankOrtDlg::anzahlZeigen()
{
    m_anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_ds.recordCount()));
}

void TBankOrtDlg::AuswahlBtnClick()
{
    Bank = Fensterteile::feld(m_ds, QStringLiteral("BANK"));
    BLZ = Fensterteile::feld(m_ds, QStringLiteral("BLZ"));
    BIC = Fensterteile::feld(m_ds, QStringLiteral("BIC"));
    KurzBez = Fensterteile::feld(m_ds, QStringLiteral("KURZBEZ"));
    accept();
}

void TBankOrtDlg::VerzeichnisBtnClick()
{
    const std::optional<BankOrte::Eintrag> e = BankOrte::ausVerzeichnis(m_blzSuche->text(), m_db);
    if (!e) {
        MsgDlg(BankOrte::nichtImVerzeichnisText(m_blzSuche->text()), MsgKind::Information);
        m_blzSuche->setFocus();
        return;
    }
    Bank = e->bank;
    BLZ = e->blz;
    BIC = e->bic;
    KurzBez.clear();
    accept();
}

void TBankOrtDlg::NeuBtnClick()
{
    m_ds.append();
    m_ds.setValue(QStringLiteral("ART"), Editor->Art);
    Editor->exec();
    anzahlZeigen();
    m_grid->setFocus();
}

void TBankOrtDlg::BearbeitenBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    m_ds.edit();
    Editor->exec();
    m_grid->setFocus();
}

void TBankOrtDlg::LoeschenBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(QStringLiteral("Möchten Sie den Eintrag ") + Fensterteile::feld(m_ds, QStringLiteral("BANK"))
                   + QStringLiteral(" wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    m_ds.remove();
    anzahlZeigen();
}

void TBankOrtDlg::done(int r)
{
    // Saved and deleted entries persist whichever way the list is left.
    if (m_ds.isEditing())
        m_ds.cancel();
    m_ds.close();
    if (!NeueEinheit)
        m_db.commitRetaining();
    QDialog::done(r);
}

}
