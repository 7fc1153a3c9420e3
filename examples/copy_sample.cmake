# A fresh copy of the sample works (the database, the influent profiles its
# runs name and the finished run's results files) in FOLDER, with nothing of an earlier run beside it.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(GLOB results ${SAMPLES}/00103*)
file(COPY ${SAMPLES}/SAMPLE.MDB ${SAMPLES}/bsm1_dry_weather.inf ${SAMPLES}/bsm1_constant.inf ${results}
     DESTINATION ${FOLDER})
