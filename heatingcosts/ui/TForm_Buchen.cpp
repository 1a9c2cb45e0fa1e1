#include "heatingcosts/ui/TForm_Buchen.h"
#include "heatingcosts/ui/Knopfleiste.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/ui/DialogParts.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/ui/TForm_Umlage2.h"
#include "heatingcosts/ui/TForm_a_laden.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TForm_Buchen::TForm_Buchen(Database& db, TForm_a_laden& warten, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_warten(warten)
{
    setObjectName(QStringLiteral("Form_Buchen"));
    setWindowTitle(QStringLiteral("Eintragen der einzelnen Kosten in die Wohnungsanteile in Domvira"));
    m_haeuser = std::make_unique<Dataset>(db, QStringLiteral("VXImportDatenIBQuery"), Ergebnisuebernahme::haeuserSql(Art::D));
    m_umlage = new TForm_Umlage2(db, this);
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text, const QString& taste) {
        return Knopfleiste::knopf(this, leiste, name, text, taste);
    };
    m_umlageKnopf = knopf(QStringLiteral("Btn_Umlage"), QStringLiteral("&Umlageschlüssel angeben"), QStringLiteral("Ctrl+U"));
    m_uebernehmen = knopf(QStringLiteral("Btn_Uebernehmen"), QStringLiteral("D-Satz übernehmen"), QStringLiteral("Ctrl+D"));
    m_abbruch = knopf(QStringLiteral("Btn_Abbruch"), QStringLiteral("&Abbruch"), QStringLiteral("Ctrl+A"));
    leiste->addStretch();
    lay->addLayout(leiste);
    auto* text = new QLabel(QStringLiteral("Geben Sie für jedes Objekt den Umlageschlüssel (Art Festbetrag) an, in den die Kosten "
                                           "der Abrechnungsfirma eingetragen werden. Die Übernahme setzt den Schlüssel in allen "
                                           "Wohnungsanteilen des Objekts zurück und trägt die Kosten jedes Nutzers als Festbetrag "
                                           "ein; die Summe wird Gesamtwert des Schlüssels."),
                            this);
    text->setWordWrap(true);
    lay->addWidget(text);
    Dataset& d = *m_haeuser;
    d.setCaption(QStringLiteral("ONR"), QStringLiteral("Obj."));
    d.setCaption(QStringLiteral("OBEZ"), QStringLiteral("Bezeichnung"));
    d.setCaption(QStringLiteral("OSTRASSE"), QStringLiteral("Straße"));
    d.setCaption(QStringLiteral("OPLZORT"), QStringLiteral("Ort"));
    d.setCaption(QStringLiteral("HKUMLAGESCHLUESSEL"), QStringLiteral("HK-Schlüssel"));
    d.setCaption(QStringLiteral("HKBEZ"), QStringLiteral("Bezeichnung"));
    d.setCaption(QStringLiteral("WASSERUMLAGESCHLUESSEL"), QStringLiteral("Wasser-Schlüssel"));
    d.setCaption(QStringLiteral("WASSERBEZ"), QStringLiteral("Bezeichnung"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGridVXBuchen"));
    m_grid->setModel(m_haeuser.get());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    lay->addWidget(m_grid, 1);
    connect(m_umlageKnopf, &QPushButton::clicked, this, &TForm_Buchen::Btn_UmlageClick);
    connect(m_grid, &QTableView::doubleClicked, this, &TForm_Buchen::Btn_UmlageClick);
    connect(m_uebernehmen, &QPushButton::clicked, this, &TForm_Buchen::Btn_UebernehmenClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            m_haeuser->setCurrentRow(i.row());
    });
    resize(760, 400);
    DialogParts::helpKey(this, 27);
    TVars::ApplyVistaLook(this);
}

TForm_Buchen::~TForm_Buchen() = default;

void TForm_Buchen::setArt(Art art)
{
    m_art = art;
    m_uebernehmen->setText(art == Art::D ? QStringLiteral("D-Satz übernehmen") : QStringLiteral("W-Satz übernehmen"));
}

void TForm_Buchen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TForm_Buchen::FormActivate()
{
    m_haeuser->close();
    m_haeuser->setSelectSql(Ergebnisuebernahme::haeuserSql(m_art));
    m_haeuser->open();
    const bool d = m_art == Art::D;
    for (const char* f : {"HKUMLAGESCHLUESSEL", "HKBEZ"})
        m_grid->setColumnHidden(m_haeuser->fieldIndex(QString::fromLatin1(f)), !d);
    for (const char* f : {"WASSERUMLAGESCHLUESSEL", "WASSERBEZ"})
        m_grid->setColumnHidden(m_haeuser->fieldIndex(QString::fromLatin1(f)), d);
    m_grid->resizeColumnsToContents();
    if (!m_haeuser->isEmpty())
        m_grid->selectRow(0);
}

void TForm_Buchen::done(int r)
{
    m_haeuser->close();
    QDialog::done(r);
}

void TForm_Buchen::Btn_UmlageClick()
{
    if (!m_haeuser->isOpen() || m_haeuser->isEmpty())
        return;
    const int zeile = m_haeuser->currentRow();
    try {
        const int onr = m_haeuser->value(QStringLiteral("ONR")).toInt();
        Query h(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT, BSONST from OBJEKTE where ONR = :ONR"));
        h.bind(QStringLiteral("ONR"), onr);
        h.exec();
        if (!h.next())
            return;
        const QString kopf = Exportliste::kopfzeile(onr, h.value(0).toString(), h.value(1).toString(), h.value(2).toString());
        const bool eigentuemer = h.value(3).toInt() == 1;
        h.close();
        QStringList schluessel;
        try {
            schluessel = Ergebnisuebernahme::festbetragSchluessel(m_db, onr, eigentuemer ? 1 : 0);
        } catch (const std::exception&) {
            MsgDlg(eigentuemer ? QStringLiteral("Error 0002 : Fehler Buchen : getEuschlu")
                               : QStringLiteral("Error 0001 : Fehler Buchen : getbuschlu"),
                   MsgKind::Information);
            return;
        }
        if (schluessel.isEmpty()) {
            MsgDlg(Ergebnisuebernahme::keinFestbetragText(eigentuemer), MsgKind::Information);
            return;
        }
        Ergebnisuebernahme::Umlage gespeichert;
        try {
            gespeichert = Ergebnisuebernahme::lesen(m_db, onr);
        } catch (const std::exception&) {
            MsgDlg(QStringLiteral("Error 0003 : Fehler Buchen : getUml"), MsgKind::Information);
        }
        m_umlage->setHaus(onr, kopf, schluessel, gespeichert, m_art);
        if (m_umlage->exec() == QDialog::Accepted) {
            m_haeuser->close();
            m_haeuser->open();
            m_grid->resizeColumnsToContents();
            m_grid->selectRow(std::min(zeile, m_haeuser->recordCount() - 1));
        }
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral("Error 0004 : Fehler Buchen : Umlage."), MsgKind::Information);
    }
}

void TForm_Buchen::Btn_UebernehmenClick()
{
    try {
        if (!Ergebnisuebernahme::alleMitSchluessel(m_db, m_art)) {
            MsgDlg(Ergebnisuebernahme::kMsgNichtAlle, MsgKind::Information, MsgButton::OK, 27);
            return;
        }
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral("Error 0005 : Fehler Buchen : Übernahme."), MsgKind::Information);
        reject();
        return;
    }
    auto ende = [this] {
        m_warten.hide();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_warten.zeigen();
    Ergebnisuebernahme::Ergebnis e;
    try {
        e = Ergebnisuebernahme::uebernehmen(m_db, m_art, [this](int p, int m) { m_warten.setStand(p, m); });
    } catch (const std::exception&) {
        ende();
        MsgDlg(m_art == Art::D ? QStringLiteral("Error 0038 : Fehler MainForm : Set D")
                               : QStringLiteral("Error 0039 : Fehler MainForm : Set W"),
               MsgKind::Information);
        reject();
        return;
    }
    ende();
    if (!e.ok()) {
        MsgDlg(Ergebnisuebernahme::ohneSchluesselText(m_art, e.ohneSchluessel), MsgKind::Information, MsgButton::OK, 27);
        reject();
        return;
    }
    MsgDlg(Ergebnisuebernahme::kMsgErfolg, MsgKind::Information);
    const QString liste = Ergebnisuebernahme::ausgelassenText(e.ausgelassen);
    if (!liste.isEmpty())
        MsgDlg(liste, MsgKind::Information);
    accept();
}

}
