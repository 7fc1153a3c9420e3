-- The process-type catalogue of the dialog databases: one ProcessType row per
-- ProcessTypeCode, and its symbol pictures in ProcessPicture (the n-th row of a
-- type in ascending ID is its picture n; points are offsets within the picture
-- at zoom 1). Made by data/process_types/generate.py from process_types.tsv:
-- edit those and run the script, not this file.

CREATE TABLE ProcessType (
    ID       INTEGER NOT NULL PRIMARY KEY,
    Name     TEXT NOT NULL,
    NameIn1  TEXT NOT NULL, NameIn2  TEXT NOT NULL, NameIn3  TEXT NOT NULL,
    NameOut1 TEXT NOT NULL, NameOut2 TEXT NOT NULL, NameOut3 TEXT NOT NULL,
    TypeIn1  INTEGER NOT NULL, TypeIn2  INTEGER NOT NULL, TypeIn3  INTEGER NOT NULL,
    TypeOut1 INTEGER NOT NULL, TypeOut2 INTEGER NOT NULL, TypeOut3 INTEGER NOT NULL
);

CREATE TABLE ProcessPicture (
    ID            INTEGER NOT NULL PRIMARY KEY,
    ProcessTypeID INTEGER NOT NULL,
    XIn1  INTEGER NOT NULL, YIn1  INTEGER NOT NULL, XIn2  INTEGER NOT NULL, YIn2  INTEGER NOT NULL,
    XIn3  INTEGER NOT NULL, YIn3  INTEGER NOT NULL,
    XOut1 INTEGER NOT NULL, YOut1 INTEGER NOT NULL, XOut2 INTEGER NOT NULL, YOut2 INTEGER NOT NULL,
    XOut3 INTEGER NOT NULL, YOut3 INTEGER NOT NULL
);
CREATE INDEX ProcessPicture_Type ON ProcessPicture (ProcessTypeID, ID);

INSERT INTO ProcessType VALUES (0, 'Influent', 'none', 'none', 'none', 'Outlet', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5, 'Trade effluent', 'none', 'none', 'none', 'Outlet', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10, 'Rainfall', 'none', 'none', 'none', 'Rainfall', 'none', 'none', 0, 0, 0, 2, 0, 0);
INSERT INTO ProcessType VALUES (15, 'Imported sludge', 'none', 'none', 'none', 'Outlet', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (20, 'CSO tank', 'Inflow', 'none', 'none', 'Pass forward', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (30, 'In-line storage tank', 'Inflow', 'none', 'none', 'Pass forward', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (40, 'Off-line storage tank', 'Inflow', 'none', 'none', 'Pass forward', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (50, 'Catchment', 'Rainfall', 'Dry weather flow', 'none', 'Runoff', 'none', 'none', 2, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (60, 'Gas influent', 'none', 'none', 'none', 'Gas', 'none', 'none', 0, 0, 0, 1, 0, 0);
INSERT INTO ProcessType VALUES (100, 'Storm tank', 'Inflow', 'none', 'none', 'Return', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (150, 'Blind storm tank', 'Inflow', 'none', 'none', 'Return', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (200, 'Primary settling tank', 'Feed', 'none', 'none', 'Effluent', 'Sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (250, 'Lamella settler', 'Feed', 'none', 'none', 'Effluent', 'Sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (260, 'Dissolved air flotation', 'Feed', 'none', 'none', 'Effluent', 'Float', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (300, 'Trickling filter', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (400, 'Humus tank', 'Feed', 'none', 'none', 'Effluent', 'Humus sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (500, 'Activated sludge tank', 'Feed', 'Return sludge', 'none', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (600, 'Oxidation ditch', 'Feed', 'Return sludge', 'none', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (700, 'Secondary settling tank', 'Mixed liquor', 'none', 'none', 'Effluent', 'Return sludge', 'Waste sludge', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (750, 'Final settling tank', 'Mixed liquor', 'none', 'none', 'Effluent', 'Return sludge', 'Waste sludge', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (800, 'Anaerobic digester', 'Sludge feed', 'none', 'none', 'Digested sludge', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (850, 'ADM1 digester', 'Sludge feed', 'Heating return', 'none', 'Digested sludge', 'Heating flow', 'Biogas', 0, 0, 0, 0, 0, 1);
INSERT INTO ProcessType VALUES (860, 'AS to ADM1 interface', 'Feed', 'none', 'none', 'Digester feed', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (870, 'ADM1 to AS interface', 'Digested sludge', 'none', 'none', 'Liquor', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (880, 'Gas holder', 'Biogas', 'none', 'none', 'To consumers', 'Flare', 'Condensate', 1, 0, 0, 1, 1, 1);
INSERT INTO ProcessType VALUES (890, 'Combined heat and power', 'Water in', 'Fuel gas', 'none', 'Water out', 'Exhaust gas', 'none', 0, 1, 0, 0, 1, 0);
INSERT INTO ProcessType VALUES (900, 'Thermophilic digester', 'Sludge feed', 'none', 'none', 'Digested sludge', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (910, 'Boiler', 'Water in', 'Fuel gas', 'none', 'Water out', 'Flue gas', 'none', 0, 1, 0, 0, 1, 0);
INSERT INTO ProcessType VALUES (1000, 'PID controller', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1050, 'Ladder logic controller', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1100, 'Balancing tank', 'Inflow', 'none', 'none', 'Outflow', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1200, 'Black box', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1300, 'Wet well', 'Inflow', 'none', 'none', 'Pumped flow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1500, 'Disinfection tank', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1600, 'Sludge dewatering', 'Sludge feed', 'none', 'none', 'Filtrate', 'Cake', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1700, 'Sequencing batch reactor', 'Feed', 'none', 'none', 'Decant', 'Waste sludge', 'Bypass', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1800, 'Pipeline', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (1900, 'Probe', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2000, 'Cyclic activated sludge tank', 'Feed', 'none', 'none', 'Decant', 'Waste sludge', 'Bypass', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2050, 'Intermittent decant tank', 'Feed', 'none', 'none', 'Decant', 'Waste sludge', 'Mixed liquor', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2100, 'Heat exchanger', 'Side 1 in', 'Side 2 in', 'none', 'Side 1 out', 'Side 2 out', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2200, 'Dynamic heat exchanger', 'Side 1 in', 'Side 2 in', 'none', 'Side 1 out', 'Side 2 out', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2300, 'Chemical phosphorus removal', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2400, 'Chemical settling tank', 'Feed', 'none', 'none', 'Effluent', 'Sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2700, 'Deep shaft', 'Feed', 'Return sludge', 'none', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2750, 'Degasser', 'Feed', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2800, 'Biological aerated filter', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (2900, 'Downflow aerated filter', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (3000, 'Fluidised bed', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (3050, 'Oxygenator', 'Feed', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (3100, 'Rotating biological contactor', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (3200, 'Submerged biological contactor', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (3300, 'Direct sludge drier', 'Sludge', 'Drying gas', 'none', 'Dried sludge', 'Exhaust gas', 'none', 0, 1, 0, 0, 1, 0);
INSERT INTO ProcessType VALUES (3400, 'Indirect sludge drier', 'Sludge', 'none', 'none', 'Dried sludge', 'Water vapour', 'none', 0, 0, 0, 0, 1, 0);
INSERT INTO ProcessType VALUES (3500, 'Incinerator', 'Sludge feed', 'Combustion gas', 'Cooling gas', 'Ash', 'Flue gas', 'Cooling gas', 0, 1, 1, 0, 1, 1);
INSERT INTO ProcessType VALUES (4000, 'User model', 'Inlet 1', 'Inlet 2', 'Inlet 3', 'Outlet 1', 'Outlet 2', 'Outlet 3', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4100, 'Partner settling tank', 'Feed', 'none', 'none', 'Effluent', 'Sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4200, 'Chlorination tank', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4300, 'Sand filter', 'Feed', 'none', 'none', 'Filtrate', 'Backwash', 'Bypass', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4400, 'Vitox tank', 'Feed', 'Return sludge', 'none', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4500, 'Two-feed activated sludge tank', 'Feed 1', 'Feed 2', 'Return sludge', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4600, 'Two-feed Vitox tank', 'Feed', 'Return sludge', 'none', 'Mixed liquor', 'Waste sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4700, 'Ultraviolet disinfection', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4800, 'Grit trap', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (4900, 'Screen', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5000, 'Chemolysis reactor', 'Sludge feed', 'none', 'none', 'Treated sludge', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5100, 'Bacterial kill unit', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5200, 'pH adjustment', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5300, 'pH adjustment with dosing', 'Inflow', 'Dose', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5400, 'Parameter setter', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5500, 'Ozone and peroxide', 'Feed', 'none', 'none', 'Effluent', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5600, 'Stream monitor', 'Inflow', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5700, 'Thickener', 'Sludge feed', 'none', 'none', 'Supernatant', 'Thickened sludge', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (5800, 'Gas monitor', 'Gas in', 'none', 'none', 'Gas out', 'none', 'none', 1, 0, 0, 1, 0, 0);
INSERT INTO ProcessType VALUES (5900, 'Food waste converter', 'Feed', 'none', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6000, 'Electricity demand', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6100, 'Heat demand', 'Water in', 'none', 'none', 'Water out', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6200, 'Pump', 'Inflow', 'none', 'none', 'Delivery', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6250, 'In-tank pump', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6300, 'Blowers', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6400, 'Surface aerator', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (6500, 'Fuzzy logic controller', 'none', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10000, 'Flow divider', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10050, 'Flow divider (second)', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10100, 'Three-way flow divider', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'Outlet 3', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10150, 'Three-way flow divider (second)', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'Outlet 3', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10200, 'Alternating divider', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10300, 'Sludge divider', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10400, 'Flow mixer', 'Inlet 1', 'Inlet 2', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10425, 'Stream modifier', 'Inlet 1', 'Inlet 2', 'none', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10450, 'Gas mixer', 'Gas in 1', 'Gas in 2', 'none', 'Gas out', 'none', 'none', 1, 1, 0, 1, 0, 0);
INSERT INTO ProcessType VALUES (10500, 'Three-way flow mixer', 'Inlet 1', 'Inlet 2', 'Inlet 3', 'Outflow', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10550, 'Three-way gas mixer', 'Gas in 1', 'Gas in 2', 'Gas in 3', 'Gas out', 'none', 'none', 1, 1, 1, 1, 0, 0);
INSERT INTO ProcessType VALUES (10600, 'Overflow', 'Inflow', 'none', 'none', 'Pass forward', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10650, 'Overflow (second)', 'Inflow', 'none', 'none', 'Pass forward', 'Overflow', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10700, 'Separator', 'Inflow', 'none', 'none', 'Outlet 1', 'Outlet 2', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10800, 'Outlet', 'Inflow', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (10900, 'Outfall', 'Inflow', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (11000, 'Sludge outlet', 'Inflow', 'none', 'none', 'none', 'none', 'none', 0, 0, 0, 0, 0, 0);
INSERT INTO ProcessType VALUES (11100, 'Gas flow divider', 'Gas in', 'none', 'none', 'Gas out 1', 'Gas out 2', 'none', 1, 0, 0, 1, 1, 0);

INSERT INTO ProcessPicture VALUES (1, 0, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 2
INSERT INTO ProcessPicture VALUES (2, 0, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 3
INSERT INTO ProcessPicture VALUES (3, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 4
INSERT INTO ProcessPicture VALUES (4, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 5
INSERT INTO ProcessPicture VALUES (5, 0, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 30002
INSERT INTO ProcessPicture VALUES (6, 0, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 30003
INSERT INTO ProcessPicture VALUES (7, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 30004
INSERT INTO ProcessPicture VALUES (8, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 30005
INSERT INTO ProcessPicture VALUES (9, 5, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 7
INSERT INTO ProcessPicture VALUES (10, 5, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 8
INSERT INTO ProcessPicture VALUES (11, 5, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 9
INSERT INTO ProcessPicture VALUES (12, 5, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10
INSERT INTO ProcessPicture VALUES (13, 5, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 30007
INSERT INTO ProcessPicture VALUES (14, 5, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 30008
INSERT INTO ProcessPicture VALUES (15, 5, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 30009
INSERT INTO ProcessPicture VALUES (16, 5, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 30010
INSERT INTO ProcessPicture VALUES (17, 10, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 12
INSERT INTO ProcessPicture VALUES (18, 10, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 13
INSERT INTO ProcessPicture VALUES (19, 10, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 14
INSERT INTO ProcessPicture VALUES (20, 10, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 15
INSERT INTO ProcessPicture VALUES (21, 10, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 30012
INSERT INTO ProcessPicture VALUES (22, 10, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 30013
INSERT INTO ProcessPicture VALUES (23, 10, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 30014
INSERT INTO ProcessPicture VALUES (24, 10, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 30015
INSERT INTO ProcessPicture VALUES (25, 15, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 17
INSERT INTO ProcessPicture VALUES (26, 15, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 18
INSERT INTO ProcessPicture VALUES (27, 15, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 19
INSERT INTO ProcessPicture VALUES (28, 15, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 20
INSERT INTO ProcessPicture VALUES (29, 15, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 30017
INSERT INTO ProcessPicture VALUES (30, 15, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 30018
INSERT INTO ProcessPicture VALUES (31, 15, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 30019
INSERT INTO ProcessPicture VALUES (32, 15, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 30020
INSERT INTO ProcessPicture VALUES (33, 20, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 22
INSERT INTO ProcessPicture VALUES (34, 20, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 24
INSERT INTO ProcessPicture VALUES (35, 30, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 32
INSERT INTO ProcessPicture VALUES (36, 30, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 34
INSERT INTO ProcessPicture VALUES (37, 40, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 42
INSERT INTO ProcessPicture VALUES (38, 40, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 44
INSERT INTO ProcessPicture VALUES (39, 50, 0, 13, 0, 27, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 52
INSERT INTO ProcessPicture VALUES (40, 50, 0, 13, 0, 27, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 54
INSERT INTO ProcessPicture VALUES (41, 60, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 62
INSERT INTO ProcessPicture VALUES (42, 60, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 63
INSERT INTO ProcessPicture VALUES (43, 60, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 64
INSERT INTO ProcessPicture VALUES (44, 60, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 65
INSERT INTO ProcessPicture VALUES (45, 60, 0, 0, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 30062
INSERT INTO ProcessPicture VALUES (46, 60, 0, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 30063
INSERT INTO ProcessPicture VALUES (47, 60, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 30064
INSERT INTO ProcessPicture VALUES (48, 60, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 30065
INSERT INTO ProcessPicture VALUES (49, 100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 102
INSERT INTO ProcessPicture VALUES (50, 100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 104
INSERT INTO ProcessPicture VALUES (51, 150, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 152
INSERT INTO ProcessPicture VALUES (52, 150, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 154
INSERT INTO ProcessPicture VALUES (53, 200, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 202
INSERT INTO ProcessPicture VALUES (54, 200, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 204
INSERT INTO ProcessPicture VALUES (55, 250, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 252
INSERT INTO ProcessPicture VALUES (56, 250, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 254
INSERT INTO ProcessPicture VALUES (57, 260, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 262
INSERT INTO ProcessPicture VALUES (58, 260, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 264
INSERT INTO ProcessPicture VALUES (59, 300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 302
INSERT INTO ProcessPicture VALUES (60, 300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 304
INSERT INTO ProcessPicture VALUES (61, 400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 402
INSERT INTO ProcessPicture VALUES (62, 400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 404
INSERT INTO ProcessPicture VALUES (63, 500, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 502
INSERT INTO ProcessPicture VALUES (64, 500, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 504
INSERT INTO ProcessPicture VALUES (65, 600, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 602
INSERT INTO ProcessPicture VALUES (66, 600, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 604
INSERT INTO ProcessPicture VALUES (67, 700, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 702
INSERT INTO ProcessPicture VALUES (68, 700, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 704
INSERT INTO ProcessPicture VALUES (69, 750, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 752
INSERT INTO ProcessPicture VALUES (70, 750, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 754
INSERT INTO ProcessPicture VALUES (71, 800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 802
INSERT INTO ProcessPicture VALUES (72, 800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 804
INSERT INTO ProcessPicture VALUES (73, 850, 0, 13, 0, 27, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 852
INSERT INTO ProcessPicture VALUES (74, 850, 0, 13, 0, 27, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 854
INSERT INTO ProcessPicture VALUES (75, 860, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 862
INSERT INTO ProcessPicture VALUES (76, 860, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 864
INSERT INTO ProcessPicture VALUES (77, 870, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 872
INSERT INTO ProcessPicture VALUES (78, 870, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 874
INSERT INTO ProcessPicture VALUES (79, 880, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 882
INSERT INTO ProcessPicture VALUES (80, 880, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 884
INSERT INTO ProcessPicture VALUES (81, 890, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 892
INSERT INTO ProcessPicture VALUES (82, 890, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 894
INSERT INTO ProcessPicture VALUES (83, 900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 902
INSERT INTO ProcessPicture VALUES (84, 900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 904
INSERT INTO ProcessPicture VALUES (85, 910, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 912
INSERT INTO ProcessPicture VALUES (86, 910, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 914
INSERT INTO ProcessPicture VALUES (87, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 1002
INSERT INTO ProcessPicture VALUES (88, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 1004
INSERT INTO ProcessPicture VALUES (89, 1050, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 1052
INSERT INTO ProcessPicture VALUES (90, 1050, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 1054
INSERT INTO ProcessPicture VALUES (91, 1100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 1102
INSERT INTO ProcessPicture VALUES (92, 1100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 1104
INSERT INTO ProcessPicture VALUES (93, 1200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 1202
INSERT INTO ProcessPicture VALUES (94, 1200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 1204
INSERT INTO ProcessPicture VALUES (95, 1300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 1302
INSERT INTO ProcessPicture VALUES (96, 1300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 1304
INSERT INTO ProcessPicture VALUES (97, 1500, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 1502
INSERT INTO ProcessPicture VALUES (98, 1500, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 1504
INSERT INTO ProcessPicture VALUES (99, 1600, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 1602
INSERT INTO ProcessPicture VALUES (100, 1600, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 1604
INSERT INTO ProcessPicture VALUES (101, 1700, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 1702
INSERT INTO ProcessPicture VALUES (102, 1700, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 1704
INSERT INTO ProcessPicture VALUES (103, 1800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 1802
INSERT INTO ProcessPicture VALUES (104, 1800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 1804
INSERT INTO ProcessPicture VALUES (105, 1900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 1902
INSERT INTO ProcessPicture VALUES (106, 1900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 1904
INSERT INTO ProcessPicture VALUES (107, 2000, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 2002
INSERT INTO ProcessPicture VALUES (108, 2000, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 2004
INSERT INTO ProcessPicture VALUES (109, 2050, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 2052
INSERT INTO ProcessPicture VALUES (110, 2050, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 2054
INSERT INTO ProcessPicture VALUES (111, 2100, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 2102
INSERT INTO ProcessPicture VALUES (112, 2100, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 2104
INSERT INTO ProcessPicture VALUES (113, 2200, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 2202
INSERT INTO ProcessPicture VALUES (114, 2200, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 2204
INSERT INTO ProcessPicture VALUES (115, 2300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 2302
INSERT INTO ProcessPicture VALUES (116, 2300, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 2304
INSERT INTO ProcessPicture VALUES (117, 2400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 2402
INSERT INTO ProcessPicture VALUES (118, 2400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 2404
INSERT INTO ProcessPicture VALUES (119, 2700, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 2702
INSERT INTO ProcessPicture VALUES (120, 2700, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 2704
INSERT INTO ProcessPicture VALUES (121, 2750, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 2752
INSERT INTO ProcessPicture VALUES (122, 2750, 48, 20, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0);  -- picture 2, resource 2753
INSERT INTO ProcessPicture VALUES (123, 2750, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 3, resource 2754
INSERT INTO ProcessPicture VALUES (124, 2750, 48, 20, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0);  -- picture 4, resource 2755
INSERT INTO ProcessPicture VALUES (125, 2800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 2802
INSERT INTO ProcessPicture VALUES (126, 2800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 2804
INSERT INTO ProcessPicture VALUES (127, 2900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 2902
INSERT INTO ProcessPicture VALUES (128, 2900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 2904
INSERT INTO ProcessPicture VALUES (129, 3000, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 3002
INSERT INTO ProcessPicture VALUES (130, 3000, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 3004
INSERT INTO ProcessPicture VALUES (131, 3050, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 3052
INSERT INTO ProcessPicture VALUES (132, 3050, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 3054
INSERT INTO ProcessPicture VALUES (133, 3100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 3102
INSERT INTO ProcessPicture VALUES (134, 3100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 3104
INSERT INTO ProcessPicture VALUES (135, 3200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 3202
INSERT INTO ProcessPicture VALUES (136, 3200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 3204
INSERT INTO ProcessPicture VALUES (137, 3300, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 3302
INSERT INTO ProcessPicture VALUES (138, 3300, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 3304
INSERT INTO ProcessPicture VALUES (139, 3400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 3402
INSERT INTO ProcessPicture VALUES (140, 3400, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 3404
INSERT INTO ProcessPicture VALUES (141, 3500, 0, 10, 0, 20, 0, 30, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 3502
INSERT INTO ProcessPicture VALUES (142, 3500, 0, 10, 0, 20, 0, 30, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 3504
INSERT INTO ProcessPicture VALUES (143, 4000, 0, 10, 0, 20, 0, 30, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 4002
INSERT INTO ProcessPicture VALUES (144, 4000, 0, 10, 0, 20, 0, 30, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 4004
INSERT INTO ProcessPicture VALUES (145, 4100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 4102
INSERT INTO ProcessPicture VALUES (146, 4100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 4104
INSERT INTO ProcessPicture VALUES (147, 4200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 4202
INSERT INTO ProcessPicture VALUES (148, 4200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 4204
INSERT INTO ProcessPicture VALUES (149, 4300, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 1, resource 4302
INSERT INTO ProcessPicture VALUES (150, 4300, 0, 20, 0, 0, 0, 0, 48, 10, 48, 20, 48, 30);  -- picture 2, resource 4304
INSERT INTO ProcessPicture VALUES (151, 4400, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 4402
INSERT INTO ProcessPicture VALUES (152, 4400, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 4404
INSERT INTO ProcessPicture VALUES (153, 4500, 0, 10, 0, 20, 0, 30, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 4502
INSERT INTO ProcessPicture VALUES (154, 4500, 0, 10, 0, 20, 0, 30, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 4504
INSERT INTO ProcessPicture VALUES (155, 4600, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 4602
INSERT INTO ProcessPicture VALUES (156, 4600, 0, 13, 0, 27, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 4604
INSERT INTO ProcessPicture VALUES (157, 4700, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 4702
INSERT INTO ProcessPicture VALUES (158, 4700, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 4704
INSERT INTO ProcessPicture VALUES (159, 4800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 4802
INSERT INTO ProcessPicture VALUES (160, 4800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 4804
INSERT INTO ProcessPicture VALUES (161, 4900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 4902
INSERT INTO ProcessPicture VALUES (162, 4900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 4904
INSERT INTO ProcessPicture VALUES (163, 5000, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 5002
INSERT INTO ProcessPicture VALUES (164, 5000, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 5004
INSERT INTO ProcessPicture VALUES (165, 5100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 5102
INSERT INTO ProcessPicture VALUES (166, 5100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 5104
INSERT INTO ProcessPicture VALUES (167, 5200, 0, 16, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 5202
INSERT INTO ProcessPicture VALUES (168, 5200, 16, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 5203
INSERT INTO ProcessPicture VALUES (169, 5200, 32, 16, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 5204
INSERT INTO ProcessPicture VALUES (170, 5200, 16, 32, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 5205
INSERT INTO ProcessPicture VALUES (171, 5200, 0, 16, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 5206
INSERT INTO ProcessPicture VALUES (172, 5200, 16, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 5207
INSERT INTO ProcessPicture VALUES (173, 5200, 32, 16, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 5208
INSERT INTO ProcessPicture VALUES (174, 5200, 16, 32, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 5209
INSERT INTO ProcessPicture VALUES (175, 5300, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 5302
INSERT INTO ProcessPicture VALUES (176, 5300, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 5303
INSERT INTO ProcessPicture VALUES (177, 5300, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 5304
INSERT INTO ProcessPicture VALUES (178, 5300, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 5305
INSERT INTO ProcessPicture VALUES (179, 5300, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 5306
INSERT INTO ProcessPicture VALUES (180, 5300, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 5307
INSERT INTO ProcessPicture VALUES (181, 5300, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 5308
INSERT INTO ProcessPicture VALUES (182, 5300, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 5309
INSERT INTO ProcessPicture VALUES (183, 5400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 5402
INSERT INTO ProcessPicture VALUES (184, 5400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 5404
INSERT INTO ProcessPicture VALUES (185, 5500, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 5502
INSERT INTO ProcessPicture VALUES (186, 5500, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 5504
INSERT INTO ProcessPicture VALUES (187, 5600, 0, 16, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 5602
INSERT INTO ProcessPicture VALUES (188, 5600, 16, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 5603
INSERT INTO ProcessPicture VALUES (189, 5600, 32, 16, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 5604
INSERT INTO ProcessPicture VALUES (190, 5600, 16, 32, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 5605
INSERT INTO ProcessPicture VALUES (191, 5600, 0, 16, 0, 0, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 5606
INSERT INTO ProcessPicture VALUES (192, 5600, 16, 0, 0, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 5607
INSERT INTO ProcessPicture VALUES (193, 5600, 32, 16, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 5608
INSERT INTO ProcessPicture VALUES (194, 5600, 16, 32, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 5609
INSERT INTO ProcessPicture VALUES (195, 5700, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 5702
INSERT INTO ProcessPicture VALUES (196, 5700, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 5704
INSERT INTO ProcessPicture VALUES (197, 5800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 5802
INSERT INTO ProcessPicture VALUES (198, 5800, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 5804
INSERT INTO ProcessPicture VALUES (199, 5900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 5902
INSERT INTO ProcessPicture VALUES (200, 5900, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 5904
INSERT INTO ProcessPicture VALUES (201, 6000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 6002
INSERT INTO ProcessPicture VALUES (202, 6000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 6004
INSERT INTO ProcessPicture VALUES (203, 6100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 6102
INSERT INTO ProcessPicture VALUES (204, 6100, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 6104
INSERT INTO ProcessPicture VALUES (205, 6200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 1, resource 6202
INSERT INTO ProcessPicture VALUES (206, 6200, 0, 20, 0, 0, 0, 0, 48, 20, 0, 0, 0, 0);  -- picture 2, resource 6204
INSERT INTO ProcessPicture VALUES (207, 6250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 6252
INSERT INTO ProcessPicture VALUES (208, 6250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 6254
INSERT INTO ProcessPicture VALUES (209, 6300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 6302
INSERT INTO ProcessPicture VALUES (210, 6300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 6304
INSERT INTO ProcessPicture VALUES (211, 6400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 6402
INSERT INTO ProcessPicture VALUES (212, 6400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 6404
INSERT INTO ProcessPicture VALUES (213, 6500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 6502
INSERT INTO ProcessPicture VALUES (214, 6500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 6504
INSERT INTO ProcessPicture VALUES (215, 10000, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10002
INSERT INTO ProcessPicture VALUES (216, 10000, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10003
INSERT INTO ProcessPicture VALUES (217, 10000, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10004
INSERT INTO ProcessPicture VALUES (218, 10000, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10005
INSERT INTO ProcessPicture VALUES (219, 10000, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 5, resource 10006
INSERT INTO ProcessPicture VALUES (220, 10000, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 6, resource 10007
INSERT INTO ProcessPicture VALUES (221, 10000, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 7, resource 10008
INSERT INTO ProcessPicture VALUES (222, 10000, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 8, resource 10009
INSERT INTO ProcessPicture VALUES (223, 10050, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10052
INSERT INTO ProcessPicture VALUES (224, 10050, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10053
INSERT INTO ProcessPicture VALUES (225, 10050, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10054
INSERT INTO ProcessPicture VALUES (226, 10050, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10055
INSERT INTO ProcessPicture VALUES (227, 10050, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 5, resource 10056
INSERT INTO ProcessPicture VALUES (228, 10050, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 6, resource 10057
INSERT INTO ProcessPicture VALUES (229, 10050, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 7, resource 10058
INSERT INTO ProcessPicture VALUES (230, 10050, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 8, resource 10059
INSERT INTO ProcessPicture VALUES (231, 10100, 0, 16, 0, 0, 0, 0, 32, 8, 32, 16, 32, 24);  -- picture 1, resource 10102
INSERT INTO ProcessPicture VALUES (232, 10100, 16, 0, 0, 0, 0, 0, 24, 32, 16, 32, 8, 32);  -- picture 2, resource 10103
INSERT INTO ProcessPicture VALUES (233, 10100, 32, 16, 0, 0, 0, 0, 0, 24, 0, 16, 0, 8);  -- picture 3, resource 10104
INSERT INTO ProcessPicture VALUES (234, 10100, 16, 32, 0, 0, 0, 0, 8, 0, 16, 0, 24, 0);  -- picture 4, resource 10105
INSERT INTO ProcessPicture VALUES (235, 10100, 0, 16, 0, 0, 0, 0, 32, 8, 32, 16, 32, 24);  -- picture 5, resource 10106
INSERT INTO ProcessPicture VALUES (236, 10100, 16, 0, 0, 0, 0, 0, 24, 32, 16, 32, 8, 32);  -- picture 6, resource 10107
INSERT INTO ProcessPicture VALUES (237, 10100, 32, 16, 0, 0, 0, 0, 0, 24, 0, 16, 0, 8);  -- picture 7, resource 10108
INSERT INTO ProcessPicture VALUES (238, 10100, 16, 32, 0, 0, 0, 0, 8, 0, 16, 0, 24, 0);  -- picture 8, resource 10109
INSERT INTO ProcessPicture VALUES (239, 10150, 0, 16, 0, 0, 0, 0, 32, 8, 32, 16, 32, 24);  -- picture 1, resource 10152
INSERT INTO ProcessPicture VALUES (240, 10150, 16, 0, 0, 0, 0, 0, 24, 32, 16, 32, 8, 32);  -- picture 2, resource 10153
INSERT INTO ProcessPicture VALUES (241, 10150, 32, 16, 0, 0, 0, 0, 0, 24, 0, 16, 0, 8);  -- picture 3, resource 10154
INSERT INTO ProcessPicture VALUES (242, 10150, 16, 32, 0, 0, 0, 0, 8, 0, 16, 0, 24, 0);  -- picture 4, resource 10155
INSERT INTO ProcessPicture VALUES (243, 10150, 0, 16, 0, 0, 0, 0, 32, 8, 32, 16, 32, 24);  -- picture 5, resource 10156
INSERT INTO ProcessPicture VALUES (244, 10150, 16, 0, 0, 0, 0, 0, 24, 32, 16, 32, 8, 32);  -- picture 6, resource 10157
INSERT INTO ProcessPicture VALUES (245, 10150, 32, 16, 0, 0, 0, 0, 0, 24, 0, 16, 0, 8);  -- picture 7, resource 10158
INSERT INTO ProcessPicture VALUES (246, 10150, 16, 32, 0, 0, 0, 0, 8, 0, 16, 0, 24, 0);  -- picture 8, resource 10159
INSERT INTO ProcessPicture VALUES (247, 10200, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10202
INSERT INTO ProcessPicture VALUES (248, 10200, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10203
INSERT INTO ProcessPicture VALUES (249, 10200, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10204
INSERT INTO ProcessPicture VALUES (250, 10200, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10205
INSERT INTO ProcessPicture VALUES (251, 10200, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 5, resource 10206
INSERT INTO ProcessPicture VALUES (252, 10200, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 6, resource 10207
INSERT INTO ProcessPicture VALUES (253, 10200, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 7, resource 10208
INSERT INTO ProcessPicture VALUES (254, 10200, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 8, resource 10209
INSERT INTO ProcessPicture VALUES (255, 10300, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10302
INSERT INTO ProcessPicture VALUES (256, 10300, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10303
INSERT INTO ProcessPicture VALUES (257, 10300, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10304
INSERT INTO ProcessPicture VALUES (258, 10300, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10305
INSERT INTO ProcessPicture VALUES (259, 10300, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 5, resource 10306
INSERT INTO ProcessPicture VALUES (260, 10300, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 6, resource 10307
INSERT INTO ProcessPicture VALUES (261, 10300, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 7, resource 10308
INSERT INTO ProcessPicture VALUES (262, 10300, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 8, resource 10309
INSERT INTO ProcessPicture VALUES (263, 10400, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 10402
INSERT INTO ProcessPicture VALUES (264, 10400, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 10403
INSERT INTO ProcessPicture VALUES (265, 10400, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 10404
INSERT INTO ProcessPicture VALUES (266, 10400, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10405
INSERT INTO ProcessPicture VALUES (267, 10400, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 10406
INSERT INTO ProcessPicture VALUES (268, 10400, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 10407
INSERT INTO ProcessPicture VALUES (269, 10400, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 10408
INSERT INTO ProcessPicture VALUES (270, 10400, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 10409
INSERT INTO ProcessPicture VALUES (271, 10425, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 10427
INSERT INTO ProcessPicture VALUES (272, 10425, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 10428
INSERT INTO ProcessPicture VALUES (273, 10425, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 10429
INSERT INTO ProcessPicture VALUES (274, 10425, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10430
INSERT INTO ProcessPicture VALUES (275, 10425, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 10431
INSERT INTO ProcessPicture VALUES (276, 10425, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 10432
INSERT INTO ProcessPicture VALUES (277, 10425, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 10433
INSERT INTO ProcessPicture VALUES (278, 10425, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 10434
INSERT INTO ProcessPicture VALUES (279, 10450, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 10452
INSERT INTO ProcessPicture VALUES (280, 10450, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 10453
INSERT INTO ProcessPicture VALUES (281, 10450, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 10454
INSERT INTO ProcessPicture VALUES (282, 10450, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10455
INSERT INTO ProcessPicture VALUES (283, 10450, 0, 11, 0, 21, 0, 0, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 10456
INSERT INTO ProcessPicture VALUES (284, 10450, 21, 0, 11, 0, 0, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 10457
INSERT INTO ProcessPicture VALUES (285, 10450, 32, 21, 32, 11, 0, 0, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 10458
INSERT INTO ProcessPicture VALUES (286, 10450, 11, 32, 21, 32, 0, 0, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 10459
INSERT INTO ProcessPicture VALUES (287, 10500, 0, 8, 0, 16, 0, 24, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 10502
INSERT INTO ProcessPicture VALUES (288, 10500, 24, 0, 16, 0, 8, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 10503
INSERT INTO ProcessPicture VALUES (289, 10500, 32, 24, 32, 16, 32, 8, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 10504
INSERT INTO ProcessPicture VALUES (290, 10500, 8, 32, 16, 32, 24, 32, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10505
INSERT INTO ProcessPicture VALUES (291, 10500, 0, 8, 0, 16, 0, 24, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 10506
INSERT INTO ProcessPicture VALUES (292, 10500, 24, 0, 16, 0, 8, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 10507
INSERT INTO ProcessPicture VALUES (293, 10500, 32, 24, 32, 16, 32, 8, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 10508
INSERT INTO ProcessPicture VALUES (294, 10500, 8, 32, 16, 32, 24, 32, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 10509
INSERT INTO ProcessPicture VALUES (295, 10550, 0, 8, 0, 16, 0, 24, 32, 16, 0, 0, 0, 0);  -- picture 1, resource 10552
INSERT INTO ProcessPicture VALUES (296, 10550, 24, 0, 16, 0, 8, 0, 16, 32, 0, 0, 0, 0);  -- picture 2, resource 10553
INSERT INTO ProcessPicture VALUES (297, 10550, 32, 24, 32, 16, 32, 8, 0, 16, 0, 0, 0, 0);  -- picture 3, resource 10554
INSERT INTO ProcessPicture VALUES (298, 10550, 8, 32, 16, 32, 24, 32, 16, 0, 0, 0, 0, 0);  -- picture 4, resource 10555
INSERT INTO ProcessPicture VALUES (299, 10550, 0, 8, 0, 16, 0, 24, 32, 16, 0, 0, 0, 0);  -- picture 5, resource 10556
INSERT INTO ProcessPicture VALUES (300, 10550, 24, 0, 16, 0, 8, 0, 16, 32, 0, 0, 0, 0);  -- picture 6, resource 10557
INSERT INTO ProcessPicture VALUES (301, 10550, 32, 24, 32, 16, 32, 8, 0, 16, 0, 0, 0, 0);  -- picture 7, resource 10558
INSERT INTO ProcessPicture VALUES (302, 10550, 8, 32, 16, 32, 24, 32, 16, 0, 0, 0, 0, 0);  -- picture 8, resource 10559
INSERT INTO ProcessPicture VALUES (303, 10600, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10602
INSERT INTO ProcessPicture VALUES (304, 10600, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10603
INSERT INTO ProcessPicture VALUES (305, 10600, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10604
INSERT INTO ProcessPicture VALUES (306, 10600, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10605
INSERT INTO ProcessPicture VALUES (307, 10600, 32, 16, 0, 0, 0, 0, 0, 11, 0, 21, 0, 0);  -- picture 5, resource 10606
INSERT INTO ProcessPicture VALUES (308, 10600, 16, 32, 0, 0, 0, 0, 21, 0, 11, 0, 0, 0);  -- picture 6, resource 10607
INSERT INTO ProcessPicture VALUES (309, 10600, 0, 16, 0, 0, 0, 0, 32, 21, 32, 11, 0, 0);  -- picture 7, resource 10608
INSERT INTO ProcessPicture VALUES (310, 10600, 16, 0, 0, 0, 0, 0, 11, 32, 21, 32, 0, 0);  -- picture 8, resource 10609
INSERT INTO ProcessPicture VALUES (311, 10600, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 9, resource 10610
INSERT INTO ProcessPicture VALUES (312, 10600, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 10, resource 10611
INSERT INTO ProcessPicture VALUES (313, 10600, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 11, resource 10612
INSERT INTO ProcessPicture VALUES (314, 10600, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 12, resource 10613
INSERT INTO ProcessPicture VALUES (315, 10650, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 1, resource 10652
INSERT INTO ProcessPicture VALUES (316, 10650, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 2, resource 10653
INSERT INTO ProcessPicture VALUES (317, 10650, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 3, resource 10654
INSERT INTO ProcessPicture VALUES (318, 10650, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 4, resource 10655
INSERT INTO ProcessPicture VALUES (319, 10650, 32, 16, 0, 0, 0, 0, 0, 11, 0, 21, 0, 0);  -- picture 5, resource 10656
INSERT INTO ProcessPicture VALUES (320, 10650, 16, 32, 0, 0, 0, 0, 21, 0, 11, 0, 0, 0);  -- picture 6, resource 10657
INSERT INTO ProcessPicture VALUES (321, 10650, 0, 16, 0, 0, 0, 0, 32, 21, 32, 11, 0, 0);  -- picture 7, resource 10658
INSERT INTO ProcessPicture VALUES (322, 10650, 16, 0, 0, 0, 0, 0, 11, 32, 21, 32, 0, 0);  -- picture 8, resource 10659
INSERT INTO ProcessPicture VALUES (323, 10650, 0, 16, 0, 0, 0, 0, 32, 11, 32, 21, 0, 0);  -- picture 9, resource 10660
INSERT INTO ProcessPicture VALUES (324, 10650, 16, 0, 0, 0, 0, 0, 21, 32, 11, 32, 0, 0);  -- picture 10, resource 10661
INSERT INTO ProcessPicture VALUES (325, 10650, 32, 16, 0, 0, 0, 0, 0, 21, 0, 11, 0, 0);  -- picture 11, resource 10662
INSERT INTO ProcessPicture VALUES (326, 10650, 16, 32, 0, 0, 0, 0, 11, 0, 21, 0, 0, 0);  -- picture 12, resource 10663
INSERT INTO ProcessPicture VALUES (327, 10700, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 10702
INSERT INTO ProcessPicture VALUES (328, 10700, 48, 20, 0, 0, 0, 0, 0, 13, 0, 27, 0, 0);  -- picture 2, resource 10703
INSERT INTO ProcessPicture VALUES (329, 10700, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 3, resource 10704
INSERT INTO ProcessPicture VALUES (330, 10700, 48, 20, 0, 0, 0, 0, 0, 13, 0, 27, 0, 0);  -- picture 4, resource 10705
INSERT INTO ProcessPicture VALUES (331, 10800, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 10802
INSERT INTO ProcessPicture VALUES (332, 10800, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 10803
INSERT INTO ProcessPicture VALUES (333, 10800, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 3, resource 10804
INSERT INTO ProcessPicture VALUES (334, 10800, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 4, resource 10805
INSERT INTO ProcessPicture VALUES (335, 10800, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 5, resource 10806
INSERT INTO ProcessPicture VALUES (336, 10800, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 6, resource 10807
INSERT INTO ProcessPicture VALUES (337, 10800, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 7, resource 10808
INSERT INTO ProcessPicture VALUES (338, 10800, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 8, resource 10809
INSERT INTO ProcessPicture VALUES (339, 10900, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 10902
INSERT INTO ProcessPicture VALUES (340, 10900, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 10903
INSERT INTO ProcessPicture VALUES (341, 10900, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 3, resource 10904
INSERT INTO ProcessPicture VALUES (342, 10900, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 4, resource 10905
INSERT INTO ProcessPicture VALUES (343, 10900, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 5, resource 10906
INSERT INTO ProcessPicture VALUES (344, 10900, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 6, resource 10907
INSERT INTO ProcessPicture VALUES (345, 10900, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 7, resource 10908
INSERT INTO ProcessPicture VALUES (346, 10900, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 8, resource 10909
INSERT INTO ProcessPicture VALUES (347, 11000, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 1, resource 11002
INSERT INTO ProcessPicture VALUES (348, 11000, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 2, resource 11003
INSERT INTO ProcessPicture VALUES (349, 11000, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 3, resource 11004
INSERT INTO ProcessPicture VALUES (350, 11000, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 4, resource 11005
INSERT INTO ProcessPicture VALUES (351, 11000, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 5, resource 11006
INSERT INTO ProcessPicture VALUES (352, 11000, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 6, resource 11007
INSERT INTO ProcessPicture VALUES (353, 11000, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 7, resource 11008
INSERT INTO ProcessPicture VALUES (354, 11000, 16, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  -- picture 8, resource 11009
INSERT INTO ProcessPicture VALUES (355, 11100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 1, resource 11102
INSERT INTO ProcessPicture VALUES (356, 11100, 0, 20, 0, 0, 0, 0, 48, 13, 48, 27, 0, 0);  -- picture 2, resource 11104
