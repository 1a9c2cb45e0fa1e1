#include "masterdata/ui/Eingaben.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace domv::Eingaben {

const QString kBildFilter = QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Alle Dateien (*)");
const QString kDokumentFilter = QStringLiteral(
    "Alle (*.doc,*.xls,*.pdf,*.txt) (*.doc *.xls *.pdf *.txt);;Dokumente (*.doc) (*.doc);;Excel Arbeitsblätter (*.xls) (*.xls);;"
    "PDF-Dokumente (*.pdf) (*.pdf);;Text-Dokumente (*.txt) (*.txt)");

bool text(QWidget* parent, const QString& titel, const QString& label, QString& eingabe)
{
    QInputDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("Eingabe"));
    dlg.setWindowTitle(titel);
    dlg.setLabelText(label);
    dlg.setTextValue(eingabe);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    eingabe = dlg.textValue();
    return true;
}

Dateiwahl& dateiWahl()
{
    static Dateiwahl wahl = [](QWidget* parent, const QString& titel, const QString& filter, const QString& vorgabe) {
        return QFileDialog::getOpenFileName(parent, titel, vorgabe, filter);
    };
    return wahl;
}

}
