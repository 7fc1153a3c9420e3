-- The sewage calibration's kinetic rates in US units: named at 59 °F, the 15 °C of the SI prompts.
UPDATE DialogInfo SET Prompt = REPLACE(Prompt, '@ 15°C', '@ 59°F')
    WHERE DialogInfoID = 610 AND DialogInfoMenu = 30;
