// The A-record side of the exchange module: the data sheet that asks the billing company
// for A records, its cover letter, the list of all A records and the administrator block.
#include "heatingcosts/ui/TMainForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportDocument.h"
#include "core/ui/Berichtsumgebung.h"
#include "heatingcosts/ASatzdaten.h"
#include "heatingcosts/Anschreiben.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/Kontrolllisten.h"
#include "heatingcosts/ui/TForm_Abr_Adresse.h"
#include "heatingcosts/ui/TForm_Wohnungen.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

QWidget* TMainForm::baueASatz()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("A-Satzdaten"));
    auto* g = new QGridLayout(s);
    g->addWidget(new QLabel(QStringLiteral("Vorhandene Häuser:"), s), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("A-Satz - Datenblatt erstellen für:"), s), 0, 2);
    m_srcASet = liste(QStringLiteral("SrcList_Aset"), false);
    // A house is ticked by its stored unit choice only.
    m_dstASet = liste(QStringLiteral("DstList_ASet"), true);
    g->addWidget(m_srcASet, 1, 0);
    g->addWidget(m_dstASet, 1, 2);
    m_knoepfeA = Listenauswahl::knoepfe(s, g, QStringLiteral("_A"));
    auto* unten = new QVBoxLayout;
    m_wohnungenKnopf = knopf(s, QStringLiteral("Btn_Wohnungen"), QStringLiteral("2. Wohnungen auswählen"));
    m_datenblatt = knopf(s, QStringLiteral("Btn_Datenblatt"), QStringLiteral("3. Datenblatt erstellen"));
    m_anschreibenA = knopf(s, QStringLiteral("Btn_Anschreiben_ASatz"), QStringLiteral("4. Anschreiben drucken"));
    for (QPushButton* b : {m_wohnungenKnopf, m_datenblatt, m_anschreibenA}) {
        b->setEnabled(false);
        unten->addWidget(b, 0, Qt::AlignLeft);
    }
    g->addLayout(unten, 2, 0, 1, 3);
    connect(m_knoepfeA.hinzu, &QPushButton::clicked, this, [this] { aSatzVerschieben(true, false); });
    connect(m_knoepfeA.alleHinzu, &QPushButton::clicked, this, [this] { aSatzVerschieben(true, true); });
    connect(m_knoepfeA.entfernen, &QPushButton::clicked, this, [this] { aSatzVerschieben(false, false); });
    connect(m_knoepfeA.alleEntfernen, &QPushButton::clicked, this, [this] { aSatzVerschieben(false, true); });
    connect(m_wohnungenKnopf, &QPushButton::clicked, this, &TMainForm::Btn_WohnungenClick);
    connect(m_dstASet, &QListWidget::itemDoubleClicked, this, &TMainForm::Btn_WohnungenClick);
    connect(m_datenblatt, &QPushButton::clicked, this, &TMainForm::Btn_DatenblattClick);
    connect(m_anschreibenA, &QPushButton::clicked, this, &TMainForm::Btn_Anschreiben_ASatzClick);
    return s;
}

TForm_Wohnungen& TMainForm::wohnungen()
{
    if (!m_wohnungenForm)
        m_wohnungenForm = new TForm_Wohnungen(m_db, this);
    return *m_wohnungenForm;
}

bool TMainForm::aSatzAlleFertig() const
{
    for (int i = 0; i < m_dstASet->count(); ++i)
        if (m_dstASet->item(i)->checkState() != Qt::Checked)
            return false;
    return true;
}

void TMainForm::aSatzFertigFreigeben()
{
    Listenauswahl::freigeben(m_knoepfeA, m_srcASet, m_dstASet);
    const bool liste = m_dstASet->count() > 0;
    m_wohnungenKnopf->setEnabled(liste);
    m_datenblatt->setEnabled(liste && aSatzAlleFertig());
    m_anschreibenA->setEnabled(liste && aSatzAlleFertig());
}

void TMainForm::Btn_A_erstellenClick()
{
    m_setzen = true;
    m_srcASet->clear();
    m_dstASet->clear();
    m_setzen = false;
    try {
        m_srcASet->addItems(ASatzdaten::haeuser(m_db, !Vars || Vars->AlleObjekte, Vars ? Vars->AktVerwNr : 0));
        UnitOfWork uow(m_db);
        ASatzdaten::leeren(m_db);
        uow.commit();
    } catch (const std::exception&) {
        fehler(QStringLiteral("0029"), QStringLiteral("Erstellen"));
        return;
    }
    setSeite(ASatzdaten);
    aSatzFertigFreigeben();
    m_wohnungenKnopf->setEnabled(false);
    if (m_srcASet->count() > 0)
        m_srcASet->setCurrentRow(0);
    m_srcASet->setFocus();
}

void TMainForm::aSatzVerschieben(bool hinein, bool alle)
{
    QListWidget* von = hinein ? m_srcASet : m_dstASet;
    QListWidget* nach = hinein ? m_dstASet : m_srcASet;
    const QList<QListWidgetItem*> items = alle ? von->findItems(QStringLiteral("*"), Qt::MatchWildcard) : von->selectedItems();
    if (items.isEmpty())
        return;
    QList<int> entfernt;
    m_setzen = true;
    for (QListWidgetItem* it : items) {
        QListWidgetItem* neu = von->takeItem(von->row(it));
        if (hinein) {
            neu->setFlags(neu->flags() | Qt::ItemIsUserCheckable);
            neu->setData(Qt::UserRole, false);
            neu->setCheckState(Qt::Unchecked);
        } else {
            entfernt << Exportliste::hausNr(neu->text());
            neu->setData(Qt::CheckStateRole, QVariant());
            neu->setFlags(neu->flags() & ~Qt::ItemIsUserCheckable);
        }
        nach->addItem(neu);
    }
    m_setzen = false;
    // A house moved back loses its chosen units.
    try {
        UnitOfWork uow(m_db);
        if (!hinein && alle)
            ASatzdaten::leeren(m_db);
        else
            for (int onr : entfernt)
                ASatzdaten::hausEntfernen(m_db, onr);
        uow.commit();
    } catch (const std::exception&) {
        fehler(alle ? QStringLiteral("0034") : QStringLiteral("0035"), alle ? QStringLiteral("ExcludeAll") : QStringLiteral("Exclude"));
    }
    aSatzFertigFreigeben();
    for (QListWidget* l : {m_srcASet, m_dstASet}) {
        l->clearSelection();
        if (l->count() > 0)
            l->setCurrentRow(0);
    }
    von->setFocus();
}

void TMainForm::Btn_WohnungenClick()
{
    QListWidgetItem* it = m_dstASet->currentItem();
    if (!it)
        return;
    try {
        const int onr = Exportliste::hausNr(it->text());
        Query h(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR = :ONR"));
        h.bind(QStringLiteral("ONR"), onr);
        h.exec();
        if (!h.next())
            return;
        wohnungen().setHaus(onr, Exportliste::kopfzeile(onr, h.value(0).toString(), h.value(1).toString(), h.value(2).toString()));
        h.close();
        if (wohnungen().exec() != QDialog::Accepted)
            return;
        m_setzen = true;
        it->setData(Qt::UserRole, true);
        it->setCheckState(Qt::Checked);
        m_setzen = false;
        aSatzFertigFreigeben();
    } catch (const std::exception&) {
        fehler(QStringLiteral("0030"), QStringLiteral("Wohnungen"));
    }
}

void TMainForm::Btn_DatenblattClick()
{
    if (!aSatzAlleFertig()) {
        MsgDlg(QStringLiteral("Nicht bei allen Objekten wurden die Wohnungen ausgewählt.\rWählen Sie erst die Wohnungen aus."),
               MsgKind::Information, MsgButton::OK, 22);
        return;
    }
    MsgDlg(QStringLiteral("Drucken Sie nachfolgenden Bericht aus und teilen Sie die Daten Ihrer Abrechnungsfirma mit."),
           MsgKind::Information);
    try {
        auto rows = std::make_shared<report::ReportRows>(ASatzdaten::datenblatt(m_db));
        berichtZeigen(std::make_shared<report::ReportDocument>(
                          report::prepareReport(Kontrolllisten::layout(ASatzdaten::kTypDatenblatt),
                                                ASatzdaten::binder(rows, ArgeDatei::neuStd()), report::ReportTexts{},
                                                aktuelleBerichtsumgebung())),
                      listenVorschau);
        m_anschreibenA->setEnabled(true);
    } catch (const std::exception&) {
        fehler(QStringLiteral("0031"), QStringLiteral("Datenblatt"));
    }
}

void TMainForm::Btn_Anschreiben_ASatzClick()
{
    m_adressen->setBrief(TForm_Abr_Adresse::Brief::ASatz);
    if (m_adressen->exec() != mrOk || !m_adressen->gewaehlt())
        return;
    try {
        // The administrator of the first house of the sheet signs.
        const int onr = m_dstASet->count() > 0 ? Exportliste::hausNr(m_dstASet->item(0)->text()) : 0;
        auto zeilen = std::make_shared<report::ReportRows>(
            Anschreiben::daten(m_db, onr, *m_adressen->gewaehlt(), TForm_Abr_Adresse::betreffASatz()));
        berichtZeigen(std::make_shared<report::ReportDocument>(
                          report::prepareReport(Kontrolllisten::layout(Anschreiben::kTypA), Anschreiben::binder(zeilen),
                                                report::ReportTexts{}, aktuelleBerichtsumgebung())),
                      briefVorschau);
    } catch (const std::exception& e) {
        allgemeinerFehler(e);
    }
}

void TMainForm::Btn_ShowAll_AClick()
{
    try {
        auto rows = std::make_shared<report::ReportRows>(ASatzdaten::alle(m_db));
        berichtZeigen(std::make_shared<report::ReportDocument>(report::prepareReport(
                          Kontrolllisten::layout(ASatzdaten::kTypAlle), ASatzdaten::binder(rows), report::ReportTexts{},
                          aktuelleBerichtsumgebung())),
                      listenVorschau);
    } catch (const std::exception&) {
        fehler(QStringLiteral("0032"), QStringLiteral("ShowAll"));
    }
}

// ---- Administrator block ----------------------------------------------------------------------

QWidget* TMainForm::baueVerwalterTab()
{
    auto* v = new QWidget;
    auto* vl = new QVBoxLayout(v);
    auto* form = new QFormLayout;
    const QStringList namen{QStringLiteral("VerwName"), QStringLiteral("VerwFirma"), QStringLiteral("VerwStr"),
                            QStringLiteral("VerwOrt"),  QStringLiteral("VerwTel"),   QStringLiteral("VerwTel2"),
                            QStringLiteral("VerwMob"),  QStringLiteral("VerwFax"),   QStringLiteral("VerwMail"),
                            QStringLiteral("Sonstiges")};
    const QStringList texte{QStringLiteral("Name:"),    QStringLiteral("Firma:"),   QStringLiteral("Straße:"),
                            QStringLiteral("PLZ Ort:"), QStringLiteral("Telefon:"), QStringLiteral("Telefon 2:"),
                            QStringLiteral("Mobil:"),   QStringLiteral("Fax:"),     QStringLiteral("E-Mail:"),
                            QStringLiteral("Sonstiges:")};
    const int laenge[] = {35, 35, 35, 35, 20, 20, 20, 20, 80, 30};
    for (int i = 0; i < namen.size(); ++i) {
        auto* e = new QLineEdit(v);
        e->setObjectName(namen[i]);
        e->setMaxLength(laenge[i]);
        form->addRow(texte[i], e);
        m_verwFelder << e;
    }
    vl->addLayout(form);
    auto* speichern = knopf(v, QStringLiteral("Btn_Verw_Speichern"), QStringLiteral("Speichern"));
    vl->addWidget(speichern, 0, Qt::AlignLeft);
    vl->addStretch();
    connect(speichern, &QPushButton::clicked, this, &TMainForm::Btn_Verw_SpeichernClick);
    return v;
}

void TMainForm::verwalterLaden()
{
    const QStringList werte = ASatzdaten::verwalterLesen(m_db);
    for (int i = 0; i < m_verwFelder.size() && i < werte.size(); ++i)
        m_verwFelder[i]->setText(werte[i]);
}

void TMainForm::Btn_Verw_SpeichernClick()
{
    QStringList werte;
    for (QLineEdit* e : m_verwFelder)
        werte << e->text();
    try {
        UnitOfWork uow(m_db);
        ASatzdaten::verwalterSpeichern(m_db, werte);
        uow.commit();
    } catch (const std::exception&) {
        fehler(QStringLiteral("0033"), QStringLiteral("Speichern"));
    }
}

}
