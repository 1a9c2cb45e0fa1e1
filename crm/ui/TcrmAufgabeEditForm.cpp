#include "crm/ui/TcrmAufgabeEditForm.h"

#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace domv {

TcrmAufgabeEditForm::TcrmAufgabeEditForm(Tcrm_DM& dm, QWidget* parent)
    : CrmEintragEditor(dm, dm.AufgabeIBDataSet, CrmVars::Aufgabe, QStringLiteral("Aufgabe"), parent)
{
    setObjectName(QStringLiteral("TcrmAufgabeEditForm"));
    resize(812, 690);
    mindestGroesse(812, 690);
    TVarsMessages::LoadFormPos(objectName(), this);
    m_bestaetigung = new QComboBox(this);
    m_bestaetigung->setObjectName(QStringLiteral("cxComboBoxBestaetigung"));
    m_bestaetigung->addItems({QStringLiteral("keine"), QStringLiteral("angenommen"), QStringLiteral("abgelehnt")});
    m_serie = new QLabel(QStringLiteral(" Serie!  "), this);
    m_serie->hide();

    m_kopf->addWidget(new QLabel(QStringLiteral("Betreff:"), this), 0, 0);
    m_kopf->addWidget(m_betreff, 0, 1, 1, 5);
    zeitfelderBauen({QStringLiteral("BEGINNT_AM"), QStringLiteral("ENDET_AM"), QStringLiteral("cxDateEditBeginn"),
                     QStringLiteral("cxTimeEditBeginn"), QStringLiteral("cxDateEditEnde"), QStringLiteral("cxTimeEditEnde")});
    m_kopf->addWidget(new QLabel(QStringLiteral("Bestätigung:"), this), 4, 3);
    m_kopf->addWidget(m_bestaetigung, 4, 4);
    m_kopf->addWidget(m_serie, 4, 0);

    notizUndMitarbeiterBauen();
    zuordnungBauen({QStringLiteral("Die Aufgabe einem Vorgang oder Objekt zuordnen"), true,
                    {QStringLiteral("ONR"), QStringLiteral("ENR"), QStringLiteral("BKNR"), QStringLiteral("EKNR")}, false});
    firmenBauen();
    m_firmaNeu->setToolTip(QStringLiteral("Neue Firma zuordnen"));
    m_firmaEntfernen->setToolTip(QStringLiteral("Zuordnung entfernen"));
    m_haupt->addWidget(m_firmenSeite);
    knoepfeBauen();
    m_loeschenKnopf->setToolTip(QStringLiteral("Diese Aufgabe löschen"));
}

TcrmAufgabeEditForm::~TcrmAufgabeEditForm() = default;

void TcrmAufgabeEditForm::showEvent(QShowEvent* e)
{
    CrmEintragEditor::showEvent(e);
    if (!m_bereit)
        oeffnen();
}

void TcrmAufgabeEditForm::zeigenEigene()
{
    const QVariant best = m_ds.value(QStringLiteral("BESTAETIGUNG"));
    m_bestaetigung->setCurrentIndex(best.isNull() ? -1 : best.toInt());
    m_serie->setVisible(!m_ds.isNull(QStringLiteral("SERIE")));
}

void TcrmAufgabeEditForm::schreibenEigene()
{
    m_ds.setValue(QStringLiteral("BESTAETIGUNG"), m_bestaetigung->currentIndex() < 0 ? QVariant() : QVariant(m_bestaetigung->currentIndex()));
}

QString TcrmAufgabeEditForm::loeschFrage() const
{
    return CrmEintragRegeln::LoeschFrageAufgabe(m_betreff->text());
}

void TcrmAufgabeEditForm::ShowZuordnung()
{
    zuordnungZeigen({QStringLiteral("Gehört zu Vorgang oder Objekt:"), QStringLiteral("Gehört zu Vorgang:"),
                     QStringLiteral("background: #3aad66;"),
                     QStringLiteral("background: %1;").arg(palette().color(QPalette::Highlight).name()), false});
}

bool TcrmAufgabeEditForm::NewAufgabe(bool keepOpen, const QString& betreff, const QString& notiz, int caseId, int& newId,
                                     QWidget* parent)
{
    TcrmAufgabeEditForm f(*crm_DM, parent);
    return neuZeigen(f, {QStringLiteral("AUFGABE"), QStringLiteral("AUFGABE_ID_GEN"), keepOpen, caseId},
                     [&](Dataset& ds, const QDateTime& jetzt) {
                         const QDateTime start = CrmVars::DateTimeOf(jetzt);
                         ds.setValue(QStringLiteral("BEGINNT_AM"), start);
                         ds.setValue(QStringLiteral("ENDET_AM"), start.addSecs(3600));
                         for (const char* feld : {"BESTAETIGUNG", "STATUS", "PRIORITAET", "ONR"})
                             ds.setValue(QString::fromLatin1(feld), 0);
                         ds.setValue(QStringLiteral("BETREFF"), betreff);
                         ds.setValue(QStringLiteral("NOTIZ"), notiz);
                         ds.setValue(QStringLiteral("ENDET"), QStringLiteral("N"));
                     },
                     newId);
}

bool TcrmAufgabeEditForm::EditAufgabe(int id, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    return bearbeitenZeigen(dm, dm.AufgabeIBDataSet, QStringLiteral("AUFGABE"), id, QStringLiteral("Diese Aufgabe wurde bereits gelöscht."),
                            [&] { return std::make_unique<TcrmAufgabeEditForm>(dm, parent); });
}

}
