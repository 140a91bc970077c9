# The tart bowl from the first drag to the next scene, with the key steps on the way.
source "$(dirname "$0")/lib.sh"
play scene8.txt
expect_trace '"ev":"scene","name":"scene9"'
expect_trace '"ev":"dump".*"name":"bcinnamon".*"scale":\[1(\.0)?,1(\.0)?'
expect_trace '"ev":"dump".*"button":true,.*"name":"machine".*"world":\[-1\.07'
expect_trace '"ev":"dump".*"alpha":1(\.0[0-9]*)?,.*"name":"layer1"'
