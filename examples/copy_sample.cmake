# A fresh copy of the sample works (the database and the influent profiles its
# runs name) in FOLDER, with nothing of an earlier run beside it.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${SAMPLES}/SAMPLE.MDB ${SAMPLES}/bsm1_dry_weather.inf ${SAMPLES}/bsm1_constant.inf DESTINATION ${FOLDER})
