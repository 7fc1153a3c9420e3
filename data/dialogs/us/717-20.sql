-- Final settling tank initial states in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58
    WHERE DialogInfoID = 717 AND DialogInfoMenu = 20 AND "Order" = 15;
