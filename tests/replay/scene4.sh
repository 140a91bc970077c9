# The cupcake bowl from the first drag to the next scene, with the key steps on the way.
source "$(dirname "$0")/lib.sh"
play scene4.txt
expect_trace '"ev":"scene","name":"scene5"'
expect_trace '"ev":"sound","name":"leave","op":"play"'
expect_trace '"ev":"dump".*"local":\[-4\.05[0-9]*,-0\.55[0-9]*,0(\.0)?\],"name":"bsoda","order":18'
expect_trace '"ev":"dump".*"name":"bcap1","order":19'
# the two pours into the soda layer, the butter gone, the egg in the bowl, the sugar from the spoon
expect_trace '"ev":"dump".*"name":"bakingb".*"scale":\[1(\.0)?,1(\.0)?'
expect_trace '"ev":"dump".*"alpha":0(\.0)?,.*"name":"butterK"'
expect_trace '"ev":"dump".*"alpha":1(\.0)?,.*"name":"Anda1"'
expect_trace '"ev":"dump".*"alpha":1(\.0)?,.*"name":"slayer"'
expect_trace '"ev":"dump".*"alpha":1(\.0)?,.*"name":"bsugar1"'
expect_trace '"ev":"dump".*"active":false,.*"name":"butterdish"'
expect_trace '"ev":"dump".*"alpha":1(\.0[0-9]*)?,.*"name":"layer1"'
expect_trace '"ev":"dump".*"local":\[3\.71'
