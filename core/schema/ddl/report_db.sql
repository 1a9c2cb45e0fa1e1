-- Report database: the layouts of the report chooser. Numbers below 1000 are
-- the shipped layouts; users' own layouts take numbers from the generator.
CREATE TABLE QRREPORT (
    NR INTEGER NOT NULL,
    TYP VARCHAR(50),
    NAME VARCHAR(80),
    REPORT BLOB SUB_TYPE 1 SEGMENT SIZE 80,
    DATUM DATE,
    CONSTRAINT PK_QRREPORT PRIMARY KEY (NR)
);
CREATE INDEX QRREPORT_TYP ON QRREPORT (TYP);
CREATE GENERATOR QRREPORT_NR_GEN;
SET GENERATOR QRREPORT_NR_GEN TO 1000;
