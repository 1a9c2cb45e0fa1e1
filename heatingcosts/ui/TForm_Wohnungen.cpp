#include "heatingcosts/ui/TForm_Wohnungen.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogParts.h"
#include "heatingcosts/ASatzdaten.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TForm_Wohnungen::TForm_Wohnungen(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_Wohnungen"));
    setWindowTitle(QStringLiteral("Wohnungsauswahl für A-Satz"));
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](QWidget* eltern, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, eltern);
        b->setObjectName(name);
        return b;
    };
    auto* ok = knopf(this, QStringLiteral("Btn_OK"), QStringLiteral("&Zurück"));
    ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* abbruch = knopf(this, QStringLiteral("Btn_Abbruch"), QStringLiteral("&Abbruch"));
    abbruch->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = knopf(this, QStringLiteral("Btn_Hilfe"), QStringLiteral(" &Hilfe"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    leiste->addWidget(ok);
    leiste->addWidget(abbruch);
    leiste->addStretch();
    leiste->addWidget(hilfe);
    lay->addLayout(leiste);
    m_objekt = new QLabel(this);
    m_objekt->setObjectName(QStringLiteral("lblObj_Wohn"));
    QFont f = m_objekt->font();
    f.setBold(true);
    m_objekt->setFont(f);
    lay->addWidget(m_objekt);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Vorhandene Wohnungen :"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Ausgewählte Wohnungen :"), this), 0, 2);
    m_quelle = Listenauswahl::liste(this, QStringLiteral("SrcList"));
    m_ziel = Listenauswahl::liste(this, QStringLiteral("DstList"));
    g->addWidget(m_quelle, 1, 0);
    g->addWidget(m_ziel, 1, 2);
    m_knoepfe = Listenauswahl::knoepfe(this, g);
    lay->addLayout(g, 1);
    connect(m_knoepfe.hinzu, &QPushButton::clicked, this, [this] { verschieben(m_quelle, m_ziel, false); });
    connect(m_knoepfe.alleHinzu, &QPushButton::clicked, this, [this] { verschieben(m_quelle, m_ziel, true); });
    connect(m_knoepfe.entfernen, &QPushButton::clicked, this, [this] { verschieben(m_ziel, m_quelle, false); });
    connect(m_knoepfe.alleEntfernen, &QPushButton::clicked, this, [this] { verschieben(m_ziel, m_quelle, true); });
    connect(ok, &QPushButton::clicked, this, &TForm_Wohnungen::Btn_OKClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(22); });
    resize(560, 400);
    DialogParts::helpKey(this, 22);
    TVars::ApplyVistaLook(this);
}

void TForm_Wohnungen::setHaus(int onr, const QString& kopf)
{
    m_onr = onr;
    m_objekt->setText(kopf);
}

void TForm_Wohnungen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TForm_Wohnungen::UpdateButtons()
{
    Listenauswahl::freigeben(m_knoepfe, m_quelle, m_ziel);
}

void TForm_Wohnungen::FormActivate()
{
    m_quelle->clear();
    m_ziel->clear();
    try {
        m_ziel->addItems(ASatzdaten::einheitenGewaehlt(m_db, m_onr));
        m_quelle->addItems(ASatzdaten::einheitenFrei(m_db, m_onr));
        UpdateButtons();
        for (QListWidget* l : {m_quelle, m_ziel})
            if (l->count() > 0)
                l->setCurrentRow(0);
    } catch (const std::exception&) {
        UpdateButtons();
        MsgDlg(QStringLiteral("Error 0001 : Fehler Form_Wohnung : Activate"), MsgKind::Information);
        reject();
    }
}

void TForm_Wohnungen::verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    const QList<QListWidgetItem*> items = alle ? von->findItems(QStringLiteral("*"), Qt::MatchWildcard) : von->selectedItems();
    for (QListWidgetItem* it : items)
        nach->addItem(von->takeItem(von->row(it)));
    UpdateButtons();
    for (QListWidget* l : {m_quelle, m_ziel}) {
        l->clearSelection();
        if (l->count() > 0)
            l->setCurrentRow(0);
    }
    von->setFocus();
}

void TForm_Wohnungen::Btn_OKClick()
{
    if (m_ziel->count() == 0) {
        MsgDlg(QStringLiteral("Bitte wählen Sie eine Wohnung."), MsgKind::Information, MsgButton::OK, 22);
        return;
    }
    QList<int> einheiten;
    for (int i = 0; i < m_ziel->count(); ++i)
        einheiten << ASatzdaten::einheitNr(m_ziel->item(i)->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        UnitOfWork uow(m_db);
        ASatzdaten::einheitenSpeichern(m_db, m_onr, einheiten);
        uow.commit();
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        MsgDlg(QStringLiteral("Error 0002 : Fehler Form_Wohnung : Übernehmen"), MsgKind::Information);
        return;
    }
    QApplication::restoreOverrideCursor();
    accept();
}

}
