// "Domvira Programmaktualisierungs Service" (help 347): the service window of
// "Aktuelle Service-Datei und aktuelle Informationen". Its download button opens
// the maker's home page and answers Yes, after which the program ends so that the
// service file can be installed; "&Zurück" answers OK and returns to the program.
#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TServiceForm : public QDialog {
    Q_OBJECT
public:
    explicit TServiceForm(QWidget* parent = nullptr);

private:
    QPushButton* m_download = nullptr;
    QPushButton* m_hilfe = nullptr;
    QPushButton* m_zurueck = nullptr;
};

}
