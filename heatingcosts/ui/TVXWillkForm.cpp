#include "heatingcosts/ui/TVXWillkForm.h"

#include "core/TVars.h"
#include "heatingcosts/Exportliste.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kErsteSchritte = QStringLiteral(
    "1. Stellen Sie jedes Haus in der Heizkostenabrechnung auf \"Heizkostenabrechnung über Fremdabrechner\" um und "
    "wählen Sie dort die Brennstoffart.\n"
    "2. Geben Sie im Kontenplan jedem Konto, das Daten für die Abrechnungsfirma enthält, seine Kostenart.\n"
    "3. Melden Sie in diesem Modul auf der Seite der A-Sätze die Wohnungen der Häuser an, drucken Sie das "
    "Datenblatt und senden Sie es an die Abrechnungsfirma.\n"
    "4. Lesen Sie die A-Sätze ein, die die Abrechnungsfirma zurückschickt.");
}

TVXWillkForm::TVXWillkForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VXWillkForm"));
    setWindowTitle(QStringLiteral("Willkommen"));
    auto* lay = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Heizkosten Export- und Import- Schnittstelle "), this);
    kopf->setObjectName(QStringLiteral("Label1"));
    QFont f = kopf->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    kopf->setFont(f);
    lay->addWidget(kopf);
    auto* titel = new QLabel(QStringLiteral("Wichtige Hinweise / Erste Schritte:"), this);
    titel->setObjectName(QStringLiteral("Label2"));
    lay->addWidget(titel);
    auto* memo = new QPlainTextEdit(kErsteSchritte, this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    lay->addWidget(memo, 1);
    m_gelesen = new QCheckBox(QStringLiteral("Erste Schritte gelesen, nicht mehr anzeigen."), this);
    m_gelesen->setObjectName(QStringLiteral("CheckBox1"));
    lay->addWidget(m_gelesen);
    m_weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("Btn_Weiter"));
    lay->addWidget(m_weiter, 0, Qt::AlignRight);
    connect(m_weiter, &QPushButton::clicked, this, [this] {
        if (m_gelesen->isChecked())
            Exportliste::initstatGelesen();
        accept();
    });
    setFixedSize(520, 360);
    TVars::ApplyVistaLook(this);
}

}
