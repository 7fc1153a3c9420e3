-- Stoichiometry: kinetic parameters 53 to 80 (owner 624, dialog 90).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (624, 90, 1, 'EDITBOX_REAL', 'Fractional hydrolysis rate, anoxic conditions', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 2, 'EDITBOX_REAL', 'Fractional hydrolysis rate, anaerobic conditions', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 3, 'EDITBOX_REAL', 'Fractional anoxic growth rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 4, 'EDITBOX_REAL', 'Fractional anoxic growth rate (PAO)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 5, 'EDITBOX_REAL', 'Heterotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 6, 'EDITBOX_REAL', 'Yield coefficient on PAO', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 7, 'EDITBOX_REAL', 'Autotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 8, 'EDITBOX_REAL', 'Inert COD generated in heterotroph lysis', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 9, 'EDITBOX_REAL', 'Inert COD generated in PAO lysis', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 10, 'EDITBOX_REAL', 'Inert COD generated in autotroph lysis', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 11, 'EDITBOX_REAL', 'Fraction of inert COD in particulate substrate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 12, 'EDITBOX_REAL', 'PHA requirement for PolyP storage', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 13, 'EDITBOX_REAL', 'PolyP requirement for PHA storage', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 14, 'EDITBOX_REAL', 'N content of biomass', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 15, 'EDITBOX_REAL', 'P content of biomass', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 16, 'EDITBOX_REAL', 'N content of inert soluble COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 17, 'EDITBOX_REAL', 'N content of soluble degradable COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 18, 'EDITBOX_REAL', 'N content of inert particulate COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 19, 'EDITBOX_REAL', 'N content of particulate degradable COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 20, 'EDITBOX_REAL', 'P content of inert soluble COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 21, 'EDITBOX_REAL', 'P content of soluble degradable COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 22, 'EDITBOX_REAL', 'P content of inert particulate COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 23, 'EDITBOX_REAL', 'P content of degradable particulate COD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 24, 'EDITBOX_REAL', 'TSS to inert particulate COD ratio', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 25, 'EDITBOX_REAL', 'TSS to degradable COD ratio', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 26, 'EDITBOX_REAL', 'TSS to biomass COD ratio', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 27, 'EDITBOX_REAL', 'TSS to metal hydroxide ratio', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (624, 90, 28, 'EDITBOX_REAL', 'TSS to metal phosphate ratio', 10, 0, 4, 0, 0, 0);
