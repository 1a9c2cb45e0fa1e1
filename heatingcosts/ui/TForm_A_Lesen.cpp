#include "heatingcosts/ui/TForm_A_Lesen.h"
#include "heatingcosts/ui/Knopfleiste.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/Database.h"
#include "core/ui/DialogParts.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/ui/TForm_a_laden.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TForm_A_Lesen::TForm_A_Lesen(Database& db, TForm_a_laden& warten, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_warten(warten)
{
    setObjectName(QStringLiteral("Form_A_Lesen"));
    setWindowTitle(QStringLiteral("A-Sätze übernehmen"));
    m_tmpA = std::make_unique<Dataset>(db, QStringLiteral("VXTmpASatzIBDataSet"),
                                       QStringLiteral("select ONR, ENR, OBEZ, OSTRASSE, OPLZORT from TMP_A order by ONR, ENR"));
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text, const QString& taste) {
        return Knopfleiste::knopf(this, leiste, name, text, taste);
    };
    m_uebernehmen = knopf(QStringLiteral("Btn_Uebernehmen"), QStringLiteral("A-&Sätze übernehmen"), QStringLiteral("Ctrl+S"));
    m_abbruch = knopf(QStringLiteral("Btn_Abbruch"), QStringLiteral("&Abbruch"), QStringLiteral("Ctrl+A"));
    leiste->addStretch();
    lay->addLayout(leiste);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("In der Datei vorhandene A - Sätze mit KundenNr.:"), this));
    m_kundenNr = new QLabel(this);
    m_kundenNr->setObjectName(QStringLiteral("lblKundenNr"));
    kopf->addWidget(m_kundenNr);
    kopf->addStretch();
    lay->addLayout(kopf);
    auto* text = new QLabel(QStringLiteral("Mit \"A-Sätze übernehmen\" werden den aufgeführten Wohnungen die Ordnungsbegriffe "
                                           "Ihrer Abrechnungsfirma zugeordnet. Erst danach können die Daten dieser Objekte "
                                           "exportiert und die Abrechnungsergebnisse eingelesen werden."),
                            this);
    text->setWordWrap(true);
    lay->addWidget(text);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGridVXALesen"));
    m_grid->setModel(m_tmpA.get());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSortingEnabled(false);
    m_grid->verticalHeader()->hide();
    lay->addWidget(m_grid, 1);
    m_uebernehmen->setEnabled(false);
    connect(m_uebernehmen, &QPushButton::clicked, this, &TForm_A_Lesen::Btn_UebernehmenClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_uebernehmen->isEnabled())
            Btn_UebernehmenClick();
    });
    resize(720, 420);
    DialogParts::helpKey(this, 9);
    TVars::ApplyVistaLook(this);
}

TForm_A_Lesen::~TForm_A_Lesen() = default;

void TForm_A_Lesen::setKundenNr(const QString& nr)
{
    m_kundenNr->setText(nr);
}

void TForm_A_Lesen::setAnzahl(int anzahl)
{
    m_anzahl = anzahl;
    m_uebernehmen->setEnabled(anzahl > 0);
}

void TForm_A_Lesen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_uebernommen = false;
    try {
        m_tmpA->close();
        m_tmpA->open();
        m_grid->resizeColumnsToContents();
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral("Error 0001 : Fehler Form_A_Lesen : Activate"), MsgKind::Information);
        m_tmpA->close();
    }
}

void TForm_A_Lesen::done(int r)
{
    // Whatever the dialog changed without a finished take-over is undone.
    try {
        if (!m_uebernommen)
            m_db.rollbackRetaining();
    } catch (const std::exception&) {
    }
    m_tmpA->close();
    QDialog::done(r);
}

void TForm_A_Lesen::Btn_UebernehmenClick()
{
    m_warten.zeigen();
    const auto frage = [this](const QString& text) {
        const int a = MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        return a == mrYes ? ASatzLeser::Antwort::Ja : a == mrNo ? ASatzLeser::Antwort::Nein : ASatzLeser::Antwort::Abbrechen;
    };
    try {
        ASatzLeser leser(m_db);
        const bool fertig = leser.uebernehmen(m_anzahl, frage, [this](int p, int m) { m_warten.setStand(p, m); });
        if (!fertig) {
            // Cancelled: nothing is committed; closing the dialog undoes this take-over.
            m_warten.hide();
            return;
        }
        m_uebernehmen->setEnabled(false);
        // Committed before the success message, so that the message never stands for
        // changes that a failing commit has lost.
        m_db.commitRetaining();
        m_uebernommen = true;
        Exportliste::setDatastat(QStringLiteral("SOME"));
        m_warten.hide();
        MsgDlg(QStringLiteral("Daten erfolgreich übernommen."), MsgKind::Information);
        accept();
    } catch (const std::exception&) {
        try {
            m_db.rollbackRetaining();
        } catch (const std::exception&) {
        }
        m_warten.hide();
        MsgDlg(QStringLiteral("Error 0002 : Fehler Form_A_Lesen : Übernehmen"), MsgKind::Information);
        reject();
    }
}

}
