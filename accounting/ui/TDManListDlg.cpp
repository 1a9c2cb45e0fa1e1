#include "accounting/ui/TDManListDlg.h"
#include "accounting/DatevMandanten.h"
#include "accounting/ui/TDManEdDlg.h"
#include "accounting/ui/TDatevExDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QPushButton>
#include <QTableWidget>

namespace domv {

namespace {
constexpr int kHilfe = 310;
}

TDManListDlg::TDManListDlg(Database& db, QWidget* parent)
    : Nummernlistendialog(QStringLiteral("DManListDlg"), QStringLiteral("DATEV - Liste der Mandanten"), parent)
    , m_db(db)
{
    auto* bar = leiste();
    auto* zurueck = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* neu = addBarButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    auto* bearbeiten = addBarButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* loeschen = addBarButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    auto* export_ = addBarButton(bar, this, QStringLiteral("PDExportBtn"), QStringLiteral("&Primanota und DATEV-Export"),
                                 QKeySequence(QStringLiteral("Ctrl+P")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    listeAnlegen(QStringLiteral("cxGridDManList"),
                 {QStringLiteral("Name"), QStringLiteral("Strasse"), QStringLiteral("PLZ Ort"), QStringLiteral("Tel."),
                  QStringLiteral("Berater-Nr."), QStringLiteral("Mandanten-Nr."), QStringLiteral("Sachbearbeiter")},
                 0);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(neu, &QPushButton::clicked, this, &TDManListDlg::NeuBtnClick);
    connect(bearbeiten, &QPushButton::clicked, this, &TDManListDlg::BearbeitenBtnClick);
    connect(loeschen, &QPushButton::clicked, this, &TDManListDlg::DelBtnClick);
    connect(export_, &QPushButton::clicked, this, &TDManListDlg::PDExportBtnClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TDManListDlg::BearbeitenBtnClick);
    TVars::ApplyVistaLook(this);
    TVarsMessages::ApplySizeRules(this, QSize(800, 600));
    ListeLaden(-1);
}

void TDManListDlg::ListeLaden(int nr)
{
    const int ziel = nr == -1 ? aktuell() : nr;
    Query q(m_db, QStringLiteral("select NR, NAME, STR, PLZORT, TEL, BERATERNR, MANDANTENNR, SACHBEARB from DATEVMAN order by NAME"));
    q.exec();
    QList<Zeile> zeilen;
    while (q.next()) {
        Zeile z{q.value(0).toInt(), {}};
        for (int c = 1; c <= 7; ++c)
            z.texte.append(q.isNull(c) ? QString() : q.value(c).toString());
        zeilen.append(z);
    }
    zeilenSetzen(zeilen, ziel);
}

void TDManListDlg::NeuBtnClick()
{
    TDManEdDlg editor(m_db, this);
    int nr = -1;
    if (editor.Neu(nr))
        ListeLaden(nr);
}

void TDManListDlg::BearbeitenBtnClick()
{
    if (leerGemeldet())
        return;
    const int nr = aktuell();
    TDManEdDlg editor(m_db, this);
    editor.Bearbeiten(nr);
    ListeLaden(nr);
}

void TDManListDlg::DelBtnClick()
{
    if (leerGemeldet())
        return;
    const int nr = aktuell();
    const QString name = text(0);
    if (MsgDlg(QStringLiteral("Mandant \"") + name + QStringLiteral("\" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    try {
        DatevMandanten::loeschen(m_db, nr);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
    }
    ListeLaden(-1);
}

void TDManListDlg::PDExportBtnClick()
{
    if (leerGemeldet())
        return;
    const int nr = aktuell();
    if (DatevMandanten::lesen(m_db, nr).objekte.trimmed().isEmpty()) {
        MsgDlg(DatevMandanten::kMsgKeinObjekt, MsgKind::Information);
        return;
    }
    TDatevExDlg dlg(m_db, nr, this);
    dlg.exec();
}

}
