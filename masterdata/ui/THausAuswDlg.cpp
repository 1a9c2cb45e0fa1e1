#include "masterdata/ui/THausAuswDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/HausAuswahl.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

THausAuswDlg::THausAuswDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_liste(std::make_unique<Dataset>(db, QStringLiteral("HausAuswIBQuery")))
{
    setObjectName(QStringLiteral("HausAuswDlg"));
    setWindowTitle(QStringLiteral("Ein Haus auswählen"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Aus&wählen"), QKeySequence(QStringLiteral("Ctrl+W")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    auto* titel = new QLabel(QStringLiteral("Liste der Häuser"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridHaeuser"), *m_liste);
    Fensterteile::gridSetupVerbinden(m_grid);
    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte Suchbegriff eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    QHBoxLayout* unten = m_suche->zeile();
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(titel);
    lay->addWidget(m_grid, 1);
    lay->addLayout(unten);
    lay->addWidget(m_anzahl);
    resize(749, 534);
    TVars::ApplySizeRules(this, QSize(749, 534));
    TVars::LoadGridOptions(m_grid);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(484); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_suche->beenden, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { SucheBeendenClick(); }));
    // The one picker stays hidden between its showings, when its connection may
    // be gone; showing it reads the list anyway.
    connect(m_suche->edit, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
        if (isVisible() && !m_suche->zeigtPrompt())
            ListeLaden();
    }));
    Fensterteile::zeileVerbinden(m_grid, *m_liste);
}

THausAuswDlg::~THausAuswDlg()
{
    TVars::SaveGridOptions(m_grid);
}

void THausAuswDlg::SucheBeendenClick()
{
    m_suche->prompt();
    ListeLaden();
}

void THausAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("HausAuswDlg"), this);
    AktGrid = m_grid;
    ListeLaden();
    m_grid->setFocus();
}

void THausAuswDlg::ListeLaden()
{
    HausAuswahl::Filter f;
    f.suche = m_suche->text();
    f.nurWEG = NurWEG;
    f.alleObjekte = Vars && Vars->AlleObjekte != 0;
    f.verwNr = Vars ? Vars->AktVerwNr : 0;
    m_liste->close();
    m_liste->clearParams();
    m_liste->setSelectSql(HausAuswahl::select(f));
    const SqlParams p = HausAuswahl::parameter(f);
    for (auto it = p.begin(); it != p.end(); ++it)
        m_liste->setParam(it.key(), it.value());
    m_liste->open();
    Fensterteile::spaltenSetzen(m_grid, *m_liste,
                                {{QStringLiteral("ONR"), QStringLiteral("Haus")},
                                 {QStringLiteral("OBEZ"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("OSTRASSE"), QStringLiteral("Strasse")},
                                 {QStringLiteral("OPLZORT"), QStringLiteral("PLZ Ort")}});
    m_anzahl->setText(QStringLiteral(" Anzahl: ") + QString::number(m_liste->recordCount()));
    if ((ONR < 0 || !m_liste->locate(QStringLiteral("ONR"), ONR)) && !m_liste->isEmpty())
        m_liste->first();
}

void THausAuswDlg::OKBtnClick()
{
    if (!m_liste->isOpen() || m_liste->isEmpty()) {
        TaskMsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), QString(), TaskOK,
                   MsgKind::Information);
        return;
    }
    ONR = m_liste->value(QStringLiteral("ONR")).toInt();
    HausText = QString::number(ONR) + u' ' + Fensterteile::feld(*m_liste, QStringLiteral("OBEZ")) + u' '
        + Fensterteile::feld(*m_liste, QStringLiteral("OSTRASSE"));
    accept();
}

void THausAuswDlg::done(int r)
{
    m_liste->close();
    TVars::SaveFormPos(QStringLiteral("HausAuswDlg"), this);
    QDialog::done(r);
}

namespace {
QPointer<THausAuswDlg>& instanz()
{
    static QPointer<THausAuswDlg> p;
    return p;
}
QWidget* hauptfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Main"))
            return w;
    return nullptr;
}
}

THausAuswDlg* HausAuswDlg(QWidget* parent)
{
    QPointer<THausAuswDlg>& p = instanz();
    // A picker of a connection that is gone (a data module made anew) is replaced.
    if (p && Main_DM && &p->database() != &Main_DM->mainDatabase) {
        delete p.data();
        p = nullptr;
    }
    if (!p && Main_DM)
        p = new THausAuswDlg(Main_DM->mainDatabase, parent ? parent : hauptfenster());
    return p.data();
}

bool HausWaehlen(int& onr)
{
    THausAuswDlg* dlg = HausAuswDlg();
    if (!dlg)
        return false;
    dlg->ONR = onr;
    dlg->NurWEG = false;
    if (dlg->exec() != QDialog::Accepted)
        return false;
    onr = dlg->ONR;
    return true;
}

}
