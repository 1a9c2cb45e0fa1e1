#include "masterdata/ui/TBewEigAusDlg.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "masterdata/BewEigAuswahl.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TBewEigAusDlg::TBewEigAusDlg(Database& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_liste(std::make_unique<Dataset>(db, QStringLiteral("BewEigAusQuery")))
{
    setObjectName(QStringLiteral("BewEigAusDlg"));
    setWindowTitle(QStringLiteral("Auswahl Wohnungen in Objekt ") + (Vars ? Vars->AktHausText : QString()));
    setMinimumSize(667, 490);
    setMaximumSize(2048, 2048);
    auto* oben = new QLabel(QStringLiteral("Liste der Wohnungen"), this);
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridBewEig"), *m_liste);
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        OKBtnClick();
        if (result() != Accepted)
            accept();
    });
    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte min. 3 Zeichen eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    connect(m_suche->edit, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
                if (m_gezeigt && !m_suche->zeigtPrompt())
                    ListeLaden();
            }));
    connect(m_suche->beenden, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
                m_suche->prompt();
                ListeLaden();
            }));
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, m_suche->edit, [this] { m_suche->edit->setFocus(); });
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));

    auto* unten = new QHBoxLayout;
    unten->addWidget(m_suche->edit, 1);
    unten->addWidget(m_suche->hinweis);
    unten->addWidget(m_suche->beenden);
    auto* leiste = new QHBoxLayout;
    leiste->addStretch();
    QPushButton* ok = Fensterteile::barButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(Qt::CTRL | Qt::Key_A));
    QPushButton* abbruch = Fensterteile::barButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"),
                                                   QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(ok, &QPushButton::clicked, this, &TBewEigAusDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(oben);
    lay->addWidget(m_grid, 1);
    lay->addLayout(unten);
    lay->addWidget(m_status);
    lay->addLayout(leiste);
}

TBewEigAusDlg::~TBewEigAusDlg() = default;

void TBewEigAusDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    Fensterteile::ausfuehren(this, [this] {
        ListeLaden();
        m_grid->setFocus();
    });
}

void TBewEigAusDlg::ListeLaden()
{
    const QString suche = m_suche->text();
    m_liste->close();
    m_liste->clearParams();
    m_liste->setSelectSql(BewEigAuswahl::select(Konto, !suche.isEmpty()));
    m_liste->setParam(QStringLiteral("ONR"), Haus);
    if (!suche.isEmpty())
        m_liste->setParam(QStringLiteral("SUCHE"), suche);
    m_liste->open();
    m_liste->fetchAll();
    Fensterteile::spaltenSetzen(m_grid, *m_liste,
                                {{QStringLiteral("ENR"), QStringLiteral("Whg.")},
                                 {QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("NAME2"), QStringLiteral("Name (2)")},
                                 {QStringLiteral("EBEZ"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("ART"), QStringLiteral("Art")}});
    m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(m_liste->recordCount()));
    if (Konto != -1)
        m_liste->locate(QStringLiteral("KNR"), Konto);
}

void TBewEigAusDlg::OKBtnClick()
{
    if (m_liste->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    Konto = m_liste->value(QStringLiteral("KNR")).toInt();
    accept();
}

}
